/*
 * Turns a resolved definition into poses and SVG. The constructor builds the skeleton, then one
 * outfit for the figure's own look and one for each costume, and last the stance that readPose
 * starts from. Drawing places a pose on the skeleton, paints each bone's slots through an outfit,
 * adds the outline and scales the result. Bone art for the animation is mirrored if the figure
 * faces left, while portraits, stills and single parts are not.
 */
#include "tools/pack/puppet/Figure.h"

#include <cmath>

namespace pack {

namespace {

constexpr double outlineWidth = 4;
constexpr int portraitCorner = 12;
constexpr int longestPoseChain = 8;

// What a key of a motion says besides its pose.
constexpr std::string_view keyWords[] = {"ms", "ease", "mood", "hit", "sound", "effect", "shake", "area", "values"};

// A turn, or [turn, x, y], or [turn, x, y, scale], or [turn, x, y, scale x, scale y].
Transform readTransform(const Yaml& node) {
    // Two numbers are refused because they would give an x without a y. With four, the last one
    // serves as both scales: [10, 0, 5, 2] turns by 10, moves y by 5 and doubles width and height.
    const Yaml::Items numbers = node.oneOrMany();
    if (numbers.empty() || numbers.size() == 2 || numbers.size() > 5)
        fail(node.where(), "expected a turn, or [turn, x, y] and perhaps one or two scales");
    Transform transform{.turn = numbers[0].number()};
    if (numbers.size() > 1)
        transform.at = {numbers[1].number(), numbers[2].number()};
    if (numbers.size() > 3)
        transform.scale = {numbers[3].number(), numbers.back().number()};
    return transform;
}

// Turns and offsets add up while scales multiply: a turn of 30 and then 10 makes 40, a scale of 2
// and then 0.5 makes 1. Alpha stays that of the base, as a bone's own entry can't set it.
Transform combine(const Transform& base, const Transform& more) {
    return {base.turn + more.turn,
            {base.at.x + more.at.x, base.at.y + more.at.y},
            {base.scale.x * more.scale.x, base.scale.y * more.scale.y},
            base.alpha};
}

std::string scaled(const std::string& svg, double x, double y) {
    return svg.empty() ? svg : fmt::format(R"svg(<g transform="scale({:.4f} {:.4f})">{}</g>)svg", x, y, svg);
}

} // namespace

Figure::Figure(const std::string& name, const Location& where, const Kits& kits, const Wardrobe& wardrobe,
               const Palette& palette)
    : m_name(name), m_definition(kits.resolve(name, where)), m_wardrobe(wardrobe), m_skeleton(m_definition["bones"]),
      m_size(m_definition["size"].numberOr(1)), m_scale(m_definition["scale"].number() * m_size),
      m_facing(m_definition["faces"].choice<int>({{"right", 1}, {"left", -1}})), m_stance(m_skeleton.rest()) {
    if (m_scale <= 0)
        fail(m_definition.where(), "the size must be above 0");
    if (m_facing < 0 && name.find("hero") != name.npos)
        fail(m_definition.where(), "the battle takes any animation with \"hero\" in its name to face right");
    // The figure's own look must go in first, because outfit() takes costume 0 from here and falls
    // back on it.
    m_outfits.emplace_back(m_definition, wardrobe, palette);
    for (const Yaml& costume : m_definition["costumes"].oneOrMany())
        m_outfits.emplace_back(kits.dress(m_definition, costume), wardrobe, palette);
    if (std::ssize(m_outfits) > costumeCount)
        fail(m_definition["costumes"].where(), "a figure has at most {} looks, its own included", costumeCount);
    for (const Outfit& outfit : m_outfits)
        checkSlots(outfit);
    change(m_stance, m_definition["stance"], false, 0);
}

void Figure::checkSlots(const Outfit& outfit) const {
    // Art in a slot that no bone draws would be missing without a word, so it is an error. A slot
    // enters the map together with a garment, so front() has something to return.
    for (const auto& [name, garments] : outfit.slots()) {
        const auto& slot = name; // a lambda may not capture a structured binding in every compiler
        const auto carriesIt = [&](const Bone& bone) { return std::ranges::count(bone.slots, slot) > 0; };
        if (std::ranges::none_of(m_skeleton.bones(), carriesIt))
            fail(m_definition.where(), "no bone of '{}' has the slot '{}' that the part '{}' fills", m_name, slot,
                 garments.front()->part);
    }
}

Pose Figure::readPose(const Yaml& node, bool additive) const {
    Pose pose = m_stance;
    change(pose, node, additive, 0);
    return pose;
}

void Figure::change(Pose& pose, const Yaml& node, bool additive, int depth) const {
    // Named poses go first, so that the node's own bones win over them or, if additive, move on
    // from them. The depth limit ends a pose that names itself, directly or through others, with
    // the same error as an unknown one.
    for (const Yaml& name : node["pose"].oneOrMany()) {
        const Yaml named = m_definition["poses"][name.text()];
        if (!named || depth > longestPoseChain)
            fail(name.where(), "unknown pose '{}'", name.text());
        change(pose, named, additive, depth + 1);
    }
    for (const auto& [key, value] : node.entries()) {
        if (key == "show" || key == "hide") {
            for (const Yaml& bone : value.oneOrMany())
                pose[m_skeleton.indexOf(bone.text(), bone.where())].alpha = key == "show" ? 1 : 0;
        } else if (key == "alpha") {
            pose.front().alpha = std::clamp(value.number(), 0.0, 1.0);
        } else if (key != "pose" && std::ranges::count(keyWords, key) == 0) {
            // Unless additive, the bone starts over from a default transform and keeps just its
            // alpha. A key lands here as a bone's name if no case above knows it, so a new word
            // for keys must also go into keyWords.
            Transform& bone = pose[m_skeleton.indexOf(key, value.where())];
            bone = combine(additive ? bone : Transform{.alpha = bone.alpha}, readTransform(value));
        }
    }
}

Costumes Figure::drawBone(std::size_t bone, const std::string& mood) const {
    Costumes costumes;
    // One picture per outfit, empty ones included, keeps a picture's index equal to its costume.
    for (const Outfit& outfit : m_outfits)
        costumes.push_back({scaled(boneSvg(outfit, bone, mood), m_scale * m_facing, m_scale)});
    if (std::ranges::all_of(costumes, &std::string::empty, &Picture::svg))
        costumes.clear();
    return costumes;
}

Costumes Figure::drawPart(const Yaml& name) const {
    const Garment& garment = m_wardrobe.part(name).front();
    Costumes costumes;
    for (const Outfit& outfit : m_outfits)
        costumes.push_back({scaled(inked(outfit, outfit.paint(garment.svg, garment.where), {1, 1}), m_scale, m_scale)});
    return costumes;
}

Picture Figure::portrait(int costume) const {
    const Yaml frame = m_definition["portrait"].allowKeys({"bone", "at", "span", "pose"});
    const Pose pose = readPose(frame["pose"]);
    const std::size_t bone = m_skeleton.indexOf(frame["bone"].text(), frame.where());
    const Point shape = m_skeleton.bones()[bone].shape;
    const Point at = readPoint(frame["at"]);
    // The point is given as a share of the bone's shape, so it stays on the same spot if the shape
    // changes.
    const Point centre = m_skeleton.place(pose)[bone].apply({at.x * shape.x, at.y * shape.y});
    // A span of 2 over a shape of 10 by 20 fits 40 units into the square: 100 / 40 zooms by 2.5.
    const double zoom = portraitSize / (frame["span"].number() * std::max(shape.x, shape.y));
    return {fmt::format(
        R"svg(<clipPath id="portrait"><rect x="{0}" y="{0}" width="{1}" height="{1}" rx="{2}"/></clipPath>)svg"
        R"svg(<g clip-path="url(#portrait)"><g transform="scale({3:.4f}) translate({4:.2f} {5:.2f})">)svg"
        "{6}</g></g>",
        -portraitSize / 2, portraitSize, portraitCorner, zoom, -centre.x, -centre.y, poseSvg(outfit(costume), pose))};
}

Picture Figure::still(int costume) const {
    return {scaled(poseSvg(outfit(costume), m_stance), m_scale, m_scale)};
}

// As in the game, a costume that the figure lacks shows its own look.
const Outfit& Figure::outfit(int costume) const {
    return m_outfits[costume > 0 && costume < std::ssize(m_outfits) ? costume : 0];
}

std::string Figure::boneSvg(const Outfit& outfit, std::size_t index, const std::string& mood) const {
    const Bone& bone = m_skeleton.bones()[index];
    std::string svg;
    for (const std::string& slot : bone.slots)
        svg += outfit.draw(slot, mood, bone.shaded);
    return svg.empty() ? svg : inked(outfit, svg, bone.shape);
}

std::string Figure::poseSvg(const Outfit& outfit, const Pose& pose) const {
    const Pose placed = m_skeleton.place(pose);
    std::string svg;
    for (const std::size_t bone : m_skeleton.drawingOrder()) {
        // Alpha only decides here whether a bone is drawn; it is not written into the SVG.
        if (const auto& [turn, at, scale, alpha] = placed[bone]; alpha > 0)
            svg += fmt::format(R"svg(<g transform="translate({:.2f} {:.2f}) rotate({:.2f})">{}</g>)svg", at.x, at.y,
                               turn, scaled(boneSvg(outfit, bone, ""), scale.x, scale.y));
    }
    return svg;
}

// The outline keeps its width on a stretched bone, and grows less than the figure does.
std::string Figure::inked(const Outfit& outfit, const std::string& svg, Point shape) const {
    // At size 1, a shape of 2 by 2 gives a width of 2, which the shape's scale brings back to 4.
    // At size 4 the width is halved, but the figure's scale, which includes the size, enlarges it
    // fourfold: twice as thick for four times the size.
    const double width = outlineWidth / std::sqrt(std::abs(shape.x * shape.y) * m_size);
    return scaled(
        fmt::format(R"(<g stroke="{}" stroke-width="{:.2f}" stroke-linejoin="round" stroke-linecap="round">{}</g>)",
                    outfit.paint("@ink", m_definition.where()), width, svg),
        shape.x, shape.y);
}

} // namespace pack
