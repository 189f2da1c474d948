#pragma once

#include "runtime/device/Device.h"

#include <memory>

namespace rt {

// Fetches files into the installed storage, each on a thread of its own. A listener is called on the frame thread,
// and no more once this object is gone.
class Downloads {
public:
    Downloads() = default;
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;
    ~Downloads();

    void start(std::string_view url, std::string_view path, DownloadListener listener);

private:
    class Transfer;

    std::vector<std::shared_ptr<Transfer>> m_transfers;
};

} // namespace rt
