#pragma once
// The scene's per-class changes of single interface objects (the values a designer would set on
// each object): where the canvas's fit alone does not place them well on a screen class.

namespace corvanta {

// Run once the scene's interface is built.
void AdaptToScreenClasses();

}  // namespace corvanta
