#pragma once

#include "tools/pack/anim/Animation.h"
#include "tools/pack/puppet/Kits.h"
#include "tools/pack/puppet/Outfit.h"
#include "tools/pack/puppet/Skeleton.h"

namespace pack {

// A resolved definition, ready to be posed and drawn.
class Figure {
public:
    static constexpr int portraitSize = 100;

    Figure(const std::string& name, const Location& where, const Kits& kits, const Wardrobe& wardrobe,
           const Palette& palette);

    const std::string& name() const { return m_name; }
    const Yaml& definition() const { return m_definition; }
    const Skeleton& skeleton() const { return m_skeleton; }
    // Pixels for one unit of the rig.
    double scale() const { return m_scale; }
    // 1 if the finished art faces right, -1 if left.
    int facing() const { return m_facing; }

    // The pose that all motions start from.
    const Pose& stance() const { return m_stance; }
    // The stance with the bones that `node` names set anew or, if `additive`, moved further.
    Pose readPose(const Yaml& node, bool additive = false) const;

    // Empty if the bone has no art in any costume.
    Costumes drawBone(std::size_t bone, const std::string& mood) const;
    // A part by itself, pointing right: a projectile.
    Costumes drawPart(const Yaml& name) const;
    // Head and shoulders, facing right, in a square of `portraitSize` around (0, 0).
    Picture portrait(int costume) const;
    // The whole figure in its stance, facing right, with its feet on (0, 0).
    Picture still(int costume) const;

private:
    void change(Pose& pose, const Yaml& node, bool additive, int depth) const;
    void checkSlots(const Outfit& outfit) const;
    const Outfit& outfit(int costume) const;
    std::string boneSvg(const Outfit& outfit, std::size_t bone, const std::string& mood) const;
    std::string poseSvg(const Outfit& outfit, const Pose& pose) const;
    std::string inked(const Outfit& outfit, const std::string& svg, Point shape) const;

    std::string m_name;
    Yaml m_definition;
    const Wardrobe& m_wardrobe;
    Skeleton m_skeleton;
    std::vector<Outfit> m_outfits;
    double m_size = 1;
    double m_scale = 1;
    int m_facing = 1;
    Pose m_stance;
};

} // namespace pack
