#pragma once

// How every link is reached: the one that its upper folder installed, or else a silent one of the link's own kind,
// which answers as the link's defaults do. Installing null brings the silent link back.
namespace links {

template <typename Link>
inline Link* installed = nullptr;

template <typename Link>
Link& installedOrSilent() {
    static Link silent;
    return installed<Link> ? *installed<Link> : silent;
}

template <typename Link>
void install(Link* link) {
    installed<Link> = link;
}

} // namespace links
