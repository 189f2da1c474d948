/*
 * Checks how animation bytes turn into a VXAnimationInfo and how the cache counts what it has
 * loaded. The GapFile tests hand bytes straight to ani::readGap, written out as hex or built from
 * a gap::File, and inspect the result. The cache tests go through g->loadAniData, g->lockAni and
 * g->freeAniData instead, on files that must be added before they are loaded. They compare load
 * counts, because an animation also holds the sheets, particles and other animations that it
 * names.
 */
#include "engine/graphics/VXParticleData.h"
#include "engine/graphics/animation/GapFile.h"
#include "runtime/ContentMisses.h"
#include "tests/support/AniStage.h"

#include <gmock/gmock.h>

namespace {

namespace gap = test::gap;
using testing::ElementsAre;
using testing::IsEmpty;

// Blanks may stand between bytes but not inside one, since each step takes two characters and then
// looks for the next non-blank. This lets the hex below be grouped by field.
rt::Bytes fromHex(std::string_view text) {
    rt::Bytes bytes;
    for (std::size_t i = text.find_first_not_of(' '); i != text.npos; i = text.find_first_not_of(' ', i + 2))
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Reads at scale 1, so positions come back as the numbers that were written.
VXAnimationInfo read(const gap::File& file, bool recode = false) {
    return ani::readGap(gap::bytesOf(file), 1, recode);
}

const gap::Row oneDot{.frames = {{.objects = {{}}}}};

TEST(GapFile, ReadsEveryFieldOfTheNewestVersion) {
    // Numbers are stored low byte first, but the length before a string is stored high byte first:
    // 00000002 stands before the two letters of "hi". The final argument is the load scale, 2,
    // which doubles the distances checked below.
    const VXAnimationInfo ani = ani::readGap(
        fromHex("414243 4f 01"                                                   // tag, version, rows
                "01 64000000 32000000 03000000 04000000"                         // layer
                "00000000 f6ffffff 00000000 00000000 00000000 14000000"          // guides
                "00000000 00000000 96000000 00000000 00000000 07000000"          //
                "01 00000001 73  01000000 00000001 62  01000000 00000001 70"     // sheet, sub-animation, particles
                "01 00000001 78"                                                 // spare name
                "01 00 05 01 32000000 01000000 09 0100"                          // row
                "01 f6ff 1400 0301 0700 ff 0100 32 64 c8 a6ff 9600 ceff 1900"    // object up to its alpha
                "00 01 01 ff 00 00000002 6869 0a00 ecff 01"                      // the rest of it
                "00"                                                             // drawing order
                "fbffffff 00000000 00000000 00000000 00000000 00000000 00000000" // values
                "00000000 00000000 04000000 00000000 00000000 00000000 00000000" //
                "00000000 00000000 00000000 00000000 00000000 0c000000"          //
                "01 0a00 1400 3200 5000 63"                                      // area
                "0100 1900 feff 44332211 ffff 0c00 02"                           // parameter record
                "0100 0100 0200 0300 0400 05000000"),                            // rectangle record
        2);

    EXPECT_TRUE(ani.layer.tiled);
    EXPECT_EQ((rt::Size{ani.layer.width, ani.layer.height}), (rt::Size{200, 100}));
    EXPECT_THAT(ani.layer.extent, ElementsAre(6, 8));
    // Guides take the load scale, -10 to -20 and 7 to 14, but the ninth is also divided by 100:
    // 150 becomes 1.5 and then 3.
    EXPECT_THAT(ani.layer.guides, ElementsAre(0, -20, 0, 0, 0, 40, 0, 0, 3, 0, 0, 14));
    EXPECT_EQ(std::tuple(ani.layer.upperLaneEdge(), ani.layer.lowerLaneEdge()), std::tuple(-20, 40));
    EXPECT_EQ(ani.sheetNames.at(0) + ani.subNames.at(0) + ani.particleNames.at(0) + ani.spareNames.at(0), "sbpx");

    const ANIROW& row = ani.rows.at(0);
    EXPECT_EQ(std::tuple(row.keyFrames, row.tiled, row.frontLayer, row.parallax), std::tuple(true, false, true, 0.5f));
    // The frame's length of 4 at 30 ms each makes the row's total of 120.
    EXPECT_EQ(std::tuple(row.layerTag, row.tag, row.timeUnit, row.totalTime), std::tuple(5, 9, 30, 120));
    const ANIFRAME& frame = row.frames.at(0);
    EXPECT_EQ(std::tuple(frame.value(FrameValue::WalkStep), frame.value(FrameValue::Sound)), std::tuple(-5, 12));

    const VXAniObjInfo& object = frame.objects.at(0);
    EXPECT_EQ(std::tuple(object.kind, object.list, object.item, object.param),
              std::tuple(AniObjKind::SwappableImage, 3, 7, 1));
    // Position takes the load scale, -10 to -20. Tint, scale and alpha do not: they are
    // hundredths, so 150 reads as 1.5 and 25 as 0.25.
    EXPECT_EQ(object.stored.position, (rt::Vec2{-20, 40}));
    EXPECT_EQ(object.stored.tint, (AniTint{0.5f, 1, 2}));
    EXPECT_EQ(object.stored.scale, (rt::Vec2{1.5f, -0.5f}));
    EXPECT_EQ(std::tuple(object.stored.rotation, object.stored.alpha), std::tuple(-90, 0.25f));
    EXPECT_EQ(std::tuple(object.mirrorX, object.mirrorY, object.visible, object.parent),
              std::tuple(false, true, true, -1));
    EXPECT_EQ(std::tuple(object.text, object.tiltX, object.tiltY, object.largeText), std::tuple("hi", 10, -20, true));
    EXPECT_EQ(object.current.position, object.stored.position);

    const AREAINFO& area = frame.areas.at(0);
    EXPECT_EQ(area.mirrored.type, AreaType::SpawnPoint);
    // An area is stored as two corners, (10, 20) and (50, 80), which give a width of 40 and a
    // height of 60 before the load scale doubles everything. Mirroring negates the right edge to
    // get the new left one: -(20 + 80) = -100.
    EXPECT_EQ(area.drawn.rect(), (rt::Rect{20, 40, 80, 120}));
    EXPECT_EQ(area.mirrored.rect(), (rt::Rect{-100, 40, 80, 120}));
    EXPECT_EQ(area.mirrored.center(), (rt::Vec2{-60, 100}));

    const ANIPARAM& param = ani.params.at(0);
    EXPECT_EQ(std::tuple(param.x, param.y, param.color), std::tuple(50, -4, 0x11223344u));
    EXPECT_EQ(std::tuple(param.loopLimit(), param.stringNumber(), param.alignment), std::tuple(-1, 12, 2));
    EXPECT_EQ(std::tuple(ani.rects.at(0).x, ani.rects.at(0).height, ani.rects.at(0).value), std::tuple(2, 8, 5));
}

// Checks the last object of the last frame and the last parameter record, because a field read at
// the wrong width for some version would shift everything after it.
TEST(GapFile, ReadsEveryOlderVersion) {
    const gap::Object object{.x = 7, .tint = {64, 64, 64}, .scaleX = 20, .scaleY = 30, .alpha = 127, .text = "own"};
    const gap::Frame frame{.objects = {object, object}, .length = -3, .areas = {{.type = 98}}};
    for (int version = 1; version <= 80; ++version) {
        SCOPED_TRACE(version);
        const VXAnimationInfo ani = read(
            {.rows = {{}, {.frames = {frame, frame}}}, .sheets = {"s"}, .params = {{}, {.y = 5}}, .version = version});
        ASSERT_TRUE(ani.hasObject(1, 1, 1));
        const VXAniObjInfo& last = *ani.findObject(1, 1, 1);
        EXPECT_EQ(std::tuple(last.stored.position.x, last.visible, last.parent), std::tuple(7, true, -1));
        // The same stored number means different things by version. A tint of 64 is 64/256 before
        // 78 and 64/100 from then on. Before 69 the x scale of 20 serves both axes, as 2 before 54
        // and as 0.2 after, and only later does y have its own 30.
        EXPECT_FLOAT_EQ(last.stored.tint.blue, version < 78 ? 0.25f : 0.64f);
        EXPECT_FLOAT_EQ(last.stored.scale.y, version < 54 ? 2 : version < 69 ? 0.2f : 0.3f);
        EXPECT_FLOAT_EQ(last.stored.alpha, version < 71 ? 0.5f : 1.27f);
        EXPECT_EQ(last.text, version < 57 ? "" : "own");
        EXPECT_EQ(ani.findFrame(1, 1)->value(FrameValue::Length), -3);
        EXPECT_EQ(ani.findFrame(1, 1)->areas.at(0).type, AreaType::ScreenEffect);
        EXPECT_EQ(ani.sheetNames.size(), version < 8 ? 0u : 1u);
        EXPECT_EQ(ani.params.at(1).y, 5);
    }
}

TEST(GapFile, BuildsATimeLineForKeyFrameRowsOnly) {
    const std::vector<gap::Frame> frames{{.length = 2}, {.length = 3}, {.length = 1}};
    const VXAnimationInfo ani = read({.rows = {{frames, true}, {frames, false}, {.frames = {{}}, .keyFrames = true}}});
    // Frame 1 starts after two units of 30 ms and lasts three, so it runs from 60 to 150.
    EXPECT_EQ(std::tuple(ani.findFrame(0, 1)->start, ani.findFrame(0, 1)->end), std::tuple(60, 150));
    // Without key frames the total stays 0. The last row, whose frame is given no length, still
    // gets a total of 1.
    EXPECT_EQ(std::tuple(ani.rows[0].totalTime, ani.rows[1].totalTime, ani.rows[2].totalTime), std::tuple(180, 0, 1));
}

TEST(GapFile, CutsBadIndicesAndCyclesOutOfAFrame) {
    const gap::Frame frame{.objects = {{.children = {0, 1, 1, 9}}, {.parent = 0, .children = {0}}, {.parent = 9}},
                           .order = {2, 2, 7}};
    const ANIFRAME sound = read({.rows = {{{frame}}}}).rows.at(0).frames.at(0);
    // Object 0 lists itself, object 1 twice and an index past the end, and keeps just one entry
    // for object 1.
    EXPECT_THAT(sound.objects[0].children, ElementsAre(1));
    // Object 0 is already the parent here, so keeping it as a child would close a loop that a walk
    // down the children never leaves.
    EXPECT_THAT(sound.objects[1].children, IsEmpty());
    // A parent that does not exist leaves the object with no place to be drawn from, so it is
    // hidden, but it keeps its index.
    EXPECT_EQ(sound.objects[2].kind, AniObjKind::Hidden);
    EXPECT_THAT(sound.drawOrder, ElementsAre(2));
}

TEST(GapFile, BelievesNoCountBeyondTheDataOrTheLimits) {
    // The count of sub-animations claims 0x7FFFFFFF names while the data holds one, and reading
    // stops where the data does.
    EXPECT_THAT(ani::readGap(fromHex("000000 08 01  00 ffffff7f 00000001 61"), 1).subNames, ElementsAre("a"));

    rt::Bytes endless = gap::bytesOf({.rows = {{}}, .params = {}});
    // Overwrites the row's two-byte frame count, which leaves four bytes after it.
    std::fill_n(endless.end() - 6, 2, 0xFF);
    EXPECT_LE(ani::readGap(endless, 1).frameCount(0), 4) << "at most one for each byte left";

    const VXAnimationInfo crowded =
        read({.rows = {oneDot}, .sheets = {25, "s"}, .subs = {35, "b"}, .particles = {35, "p"}});
    EXPECT_EQ(std::tuple(crowded.sheetNames.size(), crowded.subCount(), crowded.particleNames.size()),
              std::tuple(20u, 30, 30u));
    // Names beyond the limits must still be read past, as the rows follow them in the bytes.
    EXPECT_TRUE(crowded.hasObject(0, 0, 0));
}

TEST(GapFile, GivesALinkedObjectOneClockWhileItKeepsItsPlace) {
    const gap::Object link{.kind = gap::Linked};
    const gap::Object other{.kind = gap::Linked, .item = 1};
    const gap::File file{.rows = {{{{{link, link}}, {{other, link}}, {std::vector(60, link)}}}}};
    const VXAnimationInfo ani = read(file);
    const auto slot = [&](int frame, int object) { return ani.findObject(0, frame, object)->subStateSlot; };
    // A place is an index within the frame. The link at index 1 keeps slot 1 in both frames, while
    // index 0 changes its item and gets a new slot, 2. Sixty links need more slots than there are,
    // so the last one is held to 49.
    EXPECT_THAT((std::array{slot(0, 0), slot(0, 1), slot(1, 0), slot(1, 1), slot(2, 59)}), ElementsAre(0, 1, 2, 1, 49));
    // With recode set, the kind number that stood for a linked object is read as a filled
    // rectangle.
    EXPECT_EQ(read(file, true).findObject(0, 0, 0)->kind, AniObjKind::FilledRect);
}

// Provides two files that share the sheet "dots". The whole names itself, the part and a particle
// file, so one load of it reaches each kind of count.
class AnimationCacheTest : public testing::Test, protected test::AniStage {
protected:
    AnimationCacheTest() {
        add("part.gap", gap::bytesOf({.rows = {oneDot}, .sheets = {"dots"}}));
        add("whole.gap",
            gap::bytesOf({.rows = {oneDot}, .sheets = {"dots"}, .subs = {"SELF2", "part"}, .particles = {"spark"}}));
    }

    // Of the whole, the part, the sheet and the particle file.
    std::array<int, 4> loads() {
        // An empty slot counts as 0, so the counts can still be compared after the last free.
        const auto count = [](const auto* slot) { return slot ? slot->loadCount : 0; };
        return {count(g->findAnimation("whole")), count(g->findAnimation("part")),
                count(g->m_sheets.at(g->getGIDIdx("dots"))), count(g->m_particles.at(g->m_particles.find("spark")))};
    }
};

TEST_F(AnimationCacheTest, EachLoadHoldsAllPartsOnce) {
    VXAnimationInfo* whole = g->loadAniData("whole", 2);
    // Loading from bytes sets the frame's delta time to 0. The repeat below is served from the
    // cache and leaves the time running.
    EXPECT_EQ(g->m_deltaTime, 0);
    // The sheet counts 2, once for the whole and once for the part. The whole's link to itself
    // adds nothing, or its count could never return to 0.
    EXPECT_THAT(loads(), ElementsAre(1, 1, 2, 1));
    EXPECT_THAT(scene.textures(), testing::Contains(g->getImage("dots", 0)->texture)) << "uploaded with the load";
    EXPECT_EQ(g->m_animations.at(whole->subSlots[0]), whole);

    nextFrame();
    EXPECT_EQ(g->loadAniData("whole", 1), whole);
    EXPECT_GT(g->m_deltaTime, 0);
    // The cached animation keeps the scale of its first load, though the second asked for 1.
    EXPECT_EQ(whole->scale, 2);
    EXPECT_THAT(loads(), ElementsAre(2, 2, 4, 2));

    g->freeAniData(whole);
    EXPECT_THAT(loads(), ElementsAre(1, 1, 2, 1));
    g->releaseAllAnimation();
    EXPECT_THAT(loads(), ElementsAre(0, 0, 0, 0));
}

TEST_F(AnimationCacheTest, ALockResistsForceAndAFreedSlotStaysHarmless) {
    VXAnimationInfo* part = g->loadAniData("part", 1);
    VXAnimationInfo* whole = g->loadAniData("whole", 1);
    g->lockAni(whole);
    g->freeAniData(part, true);
    g->freeLockGIDAll();
    g->releaseAllAnimation();
    // The lock on the whole covers its parts too: even the part's own load, force-freed above, is
    // still counted.
    EXPECT_THAT(loads(), ElementsAre(1, 2, 3, 1));

    g->lockAni(whole, false);
    g->freeAniData(whole, true);
    EXPECT_THAT(loads(), ElementsAre(0, 0, 0, 0));
    const std::size_t misses = rt::contentMisses().count();
    VXTicker ticker;
    // The pointer to the part outlives its contents. Drawing it ends at once and asking it for a
    // rectangle gives null, and neither counts as missing content.
    EXPECT_TRUE(g->drawAniCenter(part, 0, &ticker));
    EXPECT_EQ(g->getHitRect(part, 0, 0), nullptr);
    EXPECT_EQ(rt::contentMisses().count(), misses);
}

TEST_F(AnimationCacheTest, AnimationsThatNameEachOtherLoadAndFreeEvenly) {
    add("whole.gap", gap::bytesOf({.rows = {oneDot}, .subs = {"part"}}));
    add("part.gap", gap::bytesOf({.rows = {oneDot}, .subs = {"whole", "part"}}));
    VXAnimationInfo* whole = g->loadAniData("whole", 1);
    VXAnimationInfo* part = g->loadAniData("part", 1);
    // The part's link back to the whole stays unset, so the two do not hold each other and the
    // counts can reach 0.
    EXPECT_EQ(part->subSlots[0], noAniIndex);
    EXPECT_TRUE(g->isInAni(whole, part));
    g->freeAniData(part);
    EXPECT_THAT(loads(), ElementsAre(1, 1, 0, 0));
    g->freeAniData(whole);
    EXPECT_THAT(loads(), ElementsAre(0, 0, 0, 0));
}

TEST_F(AnimationCacheTest, WhatCannotBeLoadedTakesNoSlot) {
    EXPECT_EQ(g->loadAniData("absent", 1), nullptr);
    EXPECT_EQ(load("rowless", {}), nullptr);
    EXPECT_THAT(rt::contentMisses().list(), testing::IsSupersetOf({"animation absent", "animation rowless"}));

    const gap::Frame sparks{{{.kind = gap::Particle, .item = 0}, {.kind = gap::Particle, .item = 1}}};
    const VXAnimationInfo* ani =
        load("holes", {.rows = {{{sparks}}}, .sheets = {"no"}, .subs = {"no"}, .particles = {"no", "spark"}});
    // Index 0 is still free because the two failed loads above took no slot.
    EXPECT_EQ(g->findAnimationIdx("holes"), 0);
    EXPECT_THAT(
        (std::array{ani->sheetSlots[0], ani->subSlots[0], ani->particleSlots[0], ani->findObject(0, 0, 0)->item}),
        testing::Each(noAniIndex));
    // Loading replaces a particle object's item, its place in the animation's own name list, with
    // the slot in m_particles.
    EXPECT_EQ(ani->findObject(0, 0, 1)->item, g->m_particles.find("spark"));

    // "holes" holds slot 0, so starting at 1 fills the cache exactly.
    for (int slot = 1; slot < AnimationCache::capacity; ++slot)
        ASSERT_NE(load(std::to_string(slot), {.rows = {oneDot}}), nullptr);
    EXPECT_EQ(g->loadAniData("part", 1), nullptr);
    // One too many at once would vanish without a trace, so play tests must hear of it.
    EXPECT_THAT(rt::contentMisses().list(), testing::Contains("a free animation slot for part"));
}

} // namespace
