#pragma once

#include <string_view>

struct VXAnimationInfo;

// The cached animation of that name, loaded at the screen's scale when it is not there. The caller holds no load of
// its own, so it must look again after anything that empties the cache. Null when there is no such file.
VXAnimationInfo* findOrLoadAnimation(std::string_view name);
