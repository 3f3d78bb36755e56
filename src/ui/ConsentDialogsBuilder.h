#pragma once
// The consent component of the game (VaroGDPR) with its dialogs: the privacy agreement, shown
// before the first play, and the data settings the settings panel opens. Kept across scene loads
// on a canvas above everything; built from the loading scene (a reload's copy removes itself).

namespace corvanta {

class VaroGDPR;

VaroGDPR& BuildConsent();

}  // namespace corvanta
