#pragma once

namespace corvanta {

enum class IStorageState {
  LOADING = 0,       // the holder is still loading
  DATA_ENABLE = 1,   // the holder has a usable record
  DATA_DISABLE = 2,  // no usable record (not signed in, unreachable, nothing saved, damaged)
};

}  // namespace corvanta
