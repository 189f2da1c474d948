/*
 * Builds small puppet figures from YAML and SVG written to a temporary content folder, and checks
 * the rows, frames, areas and costumes that come out. Sources are written first; then a palette, a
 * cast and finally the animation are made from them, so a fault at any of these stages surfaces as
 * a pack::Error from the same call. The expected numbers follow from one stick rig, whose measures
 * are doubled by its scale. The last test copies the real rigs over these sources and checks in
 * which rows they strike.
 */
#include "tools/pack/puppet/Puppet.h"
#include "tests/tools/pack/PackTest.h"
#include "tools/pack/puppet/Attack.h"
#include "tools/pack/puppet/Cast.h"

namespace {

using namespace pack;
using testing::HasSubstr;
using testing::Not;

// Expected values below are these measures times the scale of 2: the 20 by 50 body becomes 40 by
// 100, the walk step of 30 becomes 60, the reach of 60 becomes 120, the shoulder at -40 lies at
// -80 and the muzzle hangs 60 from it. Changing a number here changes the expectations of several
// tests. Row 5 is the one that holds the strike.
constexpr std::string_view stickRig = R"(
stick:
  scale: 2
  faces: right
  body: [20, 50]
  parts: [limb]
  colors: {skin: ff0000, sleeve: skin}
  bones:
    base: {}
    muzzle: {parent: arm, at: [0, 30], slots: hand}
    arm: {parent: base, at: [0, -40], layer: -1, slots: arm}
  motions:
    idle: {keys: [{}, {ms: 100}]}
    walk: {step: 30, loop: true, keys: [{ms: 200}, {ms: 200, arm: -90}]}
  moves:
    poke: {reach: 60, keys: [{ms: 200}, {ms: 100, hit: true, arm: -90}, {ms: 200, hit: true, arm: -90}]}
  attacks: {attack: {move: poke}}
  reachAreas: {attack: 1}
  rows: {0: idle, 1: walk, 4: attack.open, 5: attack, 6: attack.close}
)";

class PackPuppet : public test::PackTest {
protected:
    // The two limb symbols are the rig's own parts. The others wait for single tests: cuff adds to
    // the arm slot, hook replaces what is in it, and fez asks for a slot that no bone has.
    void SetUp() override {
        write("palette.yaml", "ink: '#000'");
        write("rigs/stick.yaml", stickRig);
        write("art/parts/stick.svg", R"(<svg>
<symbol part="limb" slot="arm"><rect width="4" height="30" fill="@sleeve"/></symbol>
<symbol part="limb" slot="hand"><circle r="4"/></symbol>
<symbol part="cuff" slot="+arm"><path/></symbol>
<symbol part="hook" slot="arm"><line/></symbol>
<symbol part="fez" slot="hat"><path/></symbol>
</svg>)");
    }

    // Replaces the figure of an earlier call and reads all sources again, so a test may write more
    // rigs in between. The folder holds this one figure file, which is why the first name of the
    // cast is the figure wanted.
    Animation build(const std::string& figure) const {
        write("figures/a.yaml", figure);
        const Palette palette(options.assets / "palette.yaml");
        const Cast cast(options.assets, palette);
        return animate(cast.figure(cast.names().front()), catalog);
    }

    // Shared by all builds of a test, so names defined in it beforehand, such as sounds, can be
    // used by the figures.
    Catalog catalog;
};

// Copies the frames, in order, because callers pass rows of figures that may be gone by the next
// statement.
std::vector<Frame> hitsOf(const Row& row) {
    std::vector<Frame> hits;
    std::ranges::copy_if(row.frames, std::back_inserter(hits),
                         [](const Frame& frame) { return frame.values[place(FrameValue::AttackType)] > 0; });
    return hits;
}

// Gives the first area of the type, or nothing. Tests that dereference the result rely on the area
// being there.
std::optional<Box> areaOf(const Frame& frame, int type) {
    const auto area = std::ranges::find(frame.areas, type, &Area::type);
    return area == frame.areas.end() ? std::nullopt : std::optional(area->box);
}

// The y axis points down, so a head above the body has a y below -100. The body box is centred on
// x = 0 and reads the same for both sides, while the reach runs from 0 to 120 or from -120 to 0.
TEST_F(PackPuppet, AFigureThatFacesLeftIsMirroredInItsStepAreasAndLimbs) {
    for (const int side : {1, -1}) {
        const Animation figure = build(fmt::format("a: {{rig: stick, faces: {}}}", side > 0 ? "right" : "left"));
        const Frame& geometry = figure.rows[0].frames[0];
        EXPECT_EQ(geometry.areas.front().box, (Box{-20, -100, 40, 100}));
        EXPECT_EQ(areaOf(geometry, 1), (Box{side > 0 ? 0 : -120, -100, 120, 100}));
        EXPECT_LT(areaOf(geometry, Area::head)->y, -100);
        for (const Frame& frame : figure.rows[1].frames)
            EXPECT_EQ(frame.values[place(FrameValue::WalkStep)], 60 * side);

        // With the arm turned by -90 degrees, the muzzle that hung 60 below the shoulder at (0,
        // -80) lies level with it, at (60, -80), or at (-60, -80) when mirrored.
        const std::vector<Object> struck = hitsOf(figure.rows[5]).front().objects;
        EXPECT_EQ(struck[0].rotation, -90 * side);
        EXPECT_EQ(std::pair(struck[1].x, struck[1].y), std::pair(60 * side, -80));
    }
}

// Two keys of 200 ms at pace 2 make 200 ms, and the frames add up to one time unit more. The row
// ends in the pose it began with.
TEST_F(PackPuppet, BakedFramesKeepTheTimingAndTheArc) {
    const Row walk = build("a: {rig: stick, pace: 2}").rows[1];
    int ms = 0;
    for (const Frame& frame : walk.frames) {
        EXPECT_GT(frame.values[place(FrameValue::Length)], 0);
        // The hand must stay 60 from the shoulder in the frames between the keys too. Moving it in
        // a straight line from (0, 60) to (60, 0) would pull it in to about 42 halfway.
        EXPECT_NEAR(std::hypot(frame.objects[1].x, frame.objects[1].y + 80), 60, 1);
        ms += frame.values[place(FrameValue::Length)] * walk.timeUnit;
    }
    EXPECT_EQ(ms, 200 + walk.timeUnit);
    EXPECT_GT(walk.frames.size(), 6U);
    EXPECT_EQ(walk.frames.back().objects[0].rotation, walk.frames.front().objects[0].rotation);
}

TEST_F(PackPuppet, AShotLeavesTheMuzzleAndHasARowOfItsOwn) {
    const Animation figure =
        build("a: {rig: stick, attacks: {all: {speed: 20}, attack: {type: shot, projectile: hook, damage: 3}}}");
    // The two keys of the move marked as hits give two striking frames. The count is asserted
    // because the lines below index into them.
    const std::vector<Frame> hits = hitsOf(figure.rows[5]);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[0].values[place(FrameValue::AttackValue)], 15000);
    // The rig's own rows end at 6, so the shot gets row 7, and the frame refers to it by the
    // negated number.
    EXPECT_EQ(hits[0].values[place(FrameValue::ProjectileRow)], -7);
    EXPECT_EQ(hits[0].areas[0].type, Area::body);
    EXPECT_EQ(areaOf(hits[0], Area::spawn), (Box{52, -74, 4, 4}));

    const Row& shot = figure.rows.at(7);
    EXPECT_FALSE(shot.keyFrames);
    EXPECT_GT(shot.frames.at(0).areas.at(0).box.width, 20);
}

TEST_F(PackPuppet, AnAttackKeepsInheritedValuesUnlessItPicksAMove) {
    write("rigs/long.yaml", "long: {rig: stick, attacks: {attack: {reach: 200}}}");
    // Gives the width of the area of type 1, the reach, in the first frame of row 0. The rig in
    // between raises the reach to 200, which scales to 400; naming a move drops that and returns
    // to the move's own 60, which scales to 120.
    const auto reachWith = [&](std::string_view attack) {
        return areaOf(build(fmt::format("a: {{rig: long, attacks: {{attack: {}}}}}", attack)).rows[0].frames[0], 1)
            ->width;
    };
    EXPECT_EQ(reachWith("{targets: 2}"), 400);
    EXPECT_EQ(reachWith("{move: poke}"), 120);
    // No unit may back off from a distance at which it cannot strike yet.
    EXPECT_GT(reachWith("{reach: 1}") * 0.9, 1.5 * 40);
}

TEST_F(PackPuppet, CostumesRecolourAddAndReplaceParts) {
    const Animation figure = build("a: {rig: stick, costumes: [{colors: {skin: 00ff00}, parts: cuff}, {parts: hook}]}");
    // Entry 0 is the figure's own look and the two costumes follow. The sleeve is defined as the
    // skin colour, so recolouring the skin alone turns the arm green.
    const Costumes& arm = figure.images()[figure.rows[0].frames[0].objects[0].image].costumes;
    ASSERT_EQ(arm.size(), 3U);
    EXPECT_THAT(arm[0].svg, testing::AllOf(HasSubstr("#ff0000"), Not(HasSubstr("<path"))));
    EXPECT_THAT(arm[1].svg, HasSubstr("fill=\"#00ff00\"/><path/>"));
    EXPECT_THAT(arm[2].svg, testing::AllOf(HasSubstr("<line/>"), Not(HasSubstr("<rect"))));
}

// Expects a fault to name its YAML file and position as well as the cause. The figure is built
// inside the callback because reading the cast may already throw.
TEST_F(PackPuppet, WhatTheBattleWouldGetWrongIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"a: {rig: stik}", "unknown rig, kit or figure 'stik'"},
        {"a: {rig: stick, parts: [boot]}", "unknown part 'boot'"},
        {"a: {rig: stick, parts: [fez]}", "no bone of 'a' has the slot 'hat'"},
        {"a: {rig: stick, colors: {skin: mauve}}", "unknown colour 'mauve'"},
        {"a: {rig: stick, stance: {leg: 5}}", "unknown bone or key 'leg'"},
        {"a: {rig: stick, bones: {base: {parent: arm}}}", "hangs on itself"},
        {"a: {rig: stick, rows: {2: stun}}", "no motion or attack 'stun'"},
        {"antihero: {rig: stick, faces: left}", "to face right"},
        {"a: {rig: stick, attacks: {attack: {pace: 2}}}", "less than 180 ms"},
        {"a: {rig: stick, attacks: {attack: {type: lob}}}", "needs an 'effect'"},
        {"a: {rig: stick, attacks: {attack: {sound: bang}}}", "unknown sound 'bang'"},
    };
    for (const auto& [figure, fault] : cases)
        EXPECT_THAT(test::errorOf([&] { build(figure); }), testing::AllOf(HasSubstr(".yaml:"), HasSubstr(fault)));
}

TEST_F(PackPuppet, TheGamesRigsStrikeInTheRowsThatTheBattlePlays) {
    // Overwrites the small palette from SetUp and puts the real rigs beside the stick rig.
    for (const char* source : {"rigs", "art/parts", "palette.yaml"})
        fs::copy(test::sourceDir() / "assets" / source, options.assets / source,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const fs::path& file : listFiles(test::sourceDir() / "assets/sounds")) {
        // A heading such as '7 hey' yields 'hey'. Without a space, find gives npos, and adding 1
        // wraps to 0, so the whole heading is taken. The sounds must be defined before building,
        // or attacks that name one are refused.
        for (const Yaml sounds = Yaml::load(file)["sounds"]; const auto& [heading, sound] : sounds.entries())
            catalog.define(kind::sound, heading.substr(heading.find(' ') + 1), sound.where(), 1);
    }
    // The rows in which each rig has to strike, in ascending order as they are collected below,
    // whatever the weapon.
    const std::pair<std::string, std::vector<int>> layouts[] = {
        {"hero", {6, 9, 12, 15, 18, 23}}, {"soldier", {5, 8}}, {"zombie", {5, 9, 12, 15}}};
    for (const auto& [rig, strikeRows] : layouts) {
        for (const char* weapon : {"brawler", "hammer", "spear", "shotgun", "launcher", "grenade", "staff"}) {
            const Animation figure = build(fmt::format("a: {{rig: {}, weapon: {}}}", rig, weapon));
            std::vector<int> rowsWithHits;
            for (int row = 0; row < std::ssize(figure.rows); ++row) {
                EXPECT_FALSE(figure.rows[row].frames.empty()) << rig << " row " << row;
                if (!hitsOf(figure.rows[row]).empty())
                    rowsWithHits.push_back(row);
            }
            EXPECT_EQ(rowsWithHits, strikeRows) << rig << " with " << weapon;
        }
    }
}

} // namespace
