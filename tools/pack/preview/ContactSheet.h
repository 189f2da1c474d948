#pragma once

#include "runtime/scene/Image.h"

namespace pack {

// Sets pictures side by side in lines, on as many pages as they need.
class ContactSheet {
public:
    // They start a new line unless all of them fit the current one.
    void add(std::vector<rt::Image> pictures);
    std::vector<rt::Image> pages() const;

private:
    struct Strip {
        std::vector<rt::Image> pictures;
        int width = 0;
        int height = 0;
    };

    static rt::Image page(std::span<const Strip> strips);

    std::vector<Strip> m_strips;
};

} // namespace pack
