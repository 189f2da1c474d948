/*
 * Feeds arbitrary bytes to the engine's loaders and then calls what a game would call on the
 * result. The targets for content files put the input on one shared stage under the name "fuzz",
 * load it from there and use whatever came of it; the graphics ones then free it, so that the next
 * input starts with empty caches. Seeds are small files built in memory or taken from the stage,
 * and the table at the end pairs each run function with its seeds.
 */
#include "tests/fuzz/Targets.h"

#include "engine/core/CCipher.h"
#include "engine/core/QInPacket.h"
#include "engine/core/VXExcel.h"
#include "engine/core/text/Charsets.h"
#include "engine/core/text/StringFilter.h"
#include "engine/graphics/ScopedState.h"
#include "tests/support/AniStage.h"
#include "tests/support/FileBytes.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>

namespace fuzz {
namespace {

namespace gap = test::gap;
using test::AniStage;

constexpr rt::Vec2 somewhere{100, 200};
constexpr float longFrame = 1.0f / 30;

// An animation whose every kind of object shows on both kinds of row, and that links to itself.
gap::File everyKind(int version) {
    // Objects 0 and 1 name each other as child and parent, so the two links must be kept in step
    // when objects are added or moved.
    const std::vector<gap::Object> objects{{.children = {1}},
                                           {.kind = gap::Swappable, .x = 9, .item = 1, .parent = 0},
                                           {.kind = gap::Text, .text = "%d"},
                                           {.kind = gap::Particle},
                                           {.kind = gap::Linked, .item = 2},
                                           {.kind = gap::Nested, .item = 200},
                                           {.kind = gap::Outline},
                                           {.kind = gap::Line},
                                           {.kind = gap::FilledRect}};
    const gap::Frame plain{.objects = {{}}, .length = 1, .areas = {{1, 2, 3, 4}}};
    return {.rows = {{.frames = {{objects}, plain}},
                     {.frames = {{objects, 2}, plain}, .keyFrames = true},
                     {.frames = {plain}}},
            .sheets = {"dots"},
            .subs = {"SELF"},
            .particles = {"spark"},
            .params = {{.x = 50, .y = 50, .second = -1}},
            .version = version};
}

AniStage& stage() {
    // Built at the first call and kept until the program ends, so all inputs share one stage.
    static const auto instance = [] {
        // Nearly every input is full of content misses.
        spdlog::set_level(spdlog::level::off);
        return std::make_unique<AniStage>();
    }();
    return *instance;
}

void add(std::string_view name, rt::ByteView file) {
    stage().add(name, {file.begin(), file.end()});
}

void useFrame(VXGraphics* g, VXAnimationInfo* ani, int row, int frame, VXTicker& ticker) {
    g->drawAniOneFrame(ani, somewhere, row, frame);
    g->drawAniOneFrame(ani, somewhere, row, frame, &ticker);
    g->getHitRect(ani, row, frame);
    g->getAreaW(ani, row, frame, 0);
    g->getFrameInfo(ani, row, frame, FrameValue::Sound);
    // The object count comes from the file, so the loop asks for each object before it is used.
    // That is also why findObject's result is not tested below.
    for (int object = 0; ani->hasObject(row, frame, object); ++object) {
        g->getObjPos(ani, row, frame, object);
        g->getImage(ani, row, frame, object);
        g->preCalLinkedOneObj(ani, 0, 0, row, frame, object, 0, true);
        if (ani->findObject(row, frame, object)->kind != AniObjKind::Text)
            continue;
        // The same object gets an integer, a huge float and a string, whatever its own text asks
        // for: the "%d" of the seeds meets all three.
        g->drawAniOneObjIntUseAniStr(ani, somewhere, row, frame, object, -7);
        g->drawAniOneObjFloatUseAniStr(ani, somewhere, row, frame, object, 1e30f);
        g->drawAniOneObjStrUseAniStr(ani, somewhere, row, frame, object, "text");
    }
}

void useRow(VXGraphics* g, VXAnimationInfo* ani, int row, VXTicker& ticker) {
    // The flip is on only for the limit 0. The last limit set is `once`, and the ticker carries it
    // into the reversed drawing and the single frames below.
    for (const int loopLimit : {VXTicker::endless, 0, VXTicker::once}) {
        const ScopedFlip flip(g, loopLimit == 0);
        ticker.loopLimit = loopLimit;
        stage().nextFrame(longFrame);
        g->drawAni(ani, somewhere, row, &ticker);
    }
    g->drawAniReverce(ani, 0, 0, row, &ticker);
    for (int frame = 0; frame < ani->frameCount(row); ++frame)
        useFrame(g, ani, row, frame, ticker);
    // Outside the loop above, so frame 0 is asked for even when the row has no frames.
    g->drawAniOneTiledLayer(ani, somewhere, row, 0);
    g->getAniPlayTime(ani, row);
    g->setObjStrAllFrame(ani, row, 0, "text");
    g->calTimeLine(ani, row);
}

void runGap(rt::ByteView file) {
    add("fuzz.gap", file);
    VXGraphics* g = stage().g;
    VXAnimationInfo* ani = g->loadAniData("fuzz", 1);
    // One ticker for all rows, never reset, so that each row meets what the last one left.
    VXTicker ticker;
    ticker.setSpeed(3);
    // A null from loadAniData skips the rows, but freeAniData is still called with it.
    for (int row = 0; ani && row < ani->rowCount(); ++row) {
        if (ani->hasRow(row))
            useRow(g, ani, row, ticker);
    }
    g->freeAniData(ani);
}

void drawImages(VXGraphics* g, const VXGid& sheet) {
    stage().nextFrame();
    for (int image = 0; image < sheet.imageCount(); ++image) {
        // Costumes go round with the image number, so a sheet with enough images is drawn in each
        // of them.
        const ScopedCostume costume(g, image % VXImage::costumeCount);
        g->drawGID(&sheet, image, 0, 0);
        g->drawGID(&sheet, VXAniObjInfo{.item = image}, 0, 0);
    }
}

void runGid(rt::ByteView file) {
    add("fuzz.gid", file);
    VXGraphics* g = stage().g;
    const int slot = g->loadGID("fuzz", 1, true);
    if (const VXGid* sheet = g->m_sheets.at(slot)) {
        // A damaged count could make the loader allocate far more than the file can fill, which
        // need not trouble a sanitizer. So 41 images from a file of 40 bytes count as a finding.
        if (sheet->images.size() > file.size())
            std::abort();
        drawImages(g, *sheet);
        // The sheet is drawn again through the same pointer, so loading a single image must leave
        // the sheet where it is.
        g->loadGIDOneImage("fuzz", 0, 1);
        drawImages(g, *sheet);
    }
    g->freeGIDIdx(slot, false);
}

void runPdd(rt::ByteView file) {
    add("fuzz.pdd", file);
    VXGraphics* g = stage().g;
    // The data may be null here; it is passed on all the same, so the emitter calls must cope with
    // that.
    VXParticleData* data = g->m_particles.at(g->loadParticleData("fuzz", 1));
    for (const bool mirror : {false, true}) {
        const EmitterHandle emitter = g->addParticleEmitter(data, 0, 0, 1, mirror);
        for (int frame = 0; frame < 4; ++frame) {
            g->updateParticle(emitter, longFrame, somewhere, {1, 1});
            stage().nextFrame();
        }
        // Each emitter goes before the data it was made from, which is freed only after both.
        g->releaseParticleEmitter(emitter);
    }
    g->freeParticleData(data);
}

// The input is the plain table: behind the cipher no mutation would keep its structure.
void runDat(rt::ByteView plain) {
    const rt::Bytes file = test::sealTable({plain.begin(), plain.end()});
    for (const std::string name : {"fuzz", "fuzz_string"}) {
        stage().assets.add("res/Data/" + name + ".dat", file);
        VXExcel table;
        table.load(name, true);
        table.findRow(0, 1);
        // Five rows give 0, 2 and 4. An empty table gives 0, 0 and -1, so the getters also meet
        // rows outside the table.
        for (const int row : {0, table.m_rows / 2, table.m_rows - 1}) {
            table.getInt(row, table.m_cols - 1);
            table.getString(row);
            // The count found in the first string column serves as the index into the last one.
            table.getIntInString(row, table.m_stringCols - 1, table.getCountInString(row, 0));
        }
    }
}

std::vector<rt::Bytes> gapSeeds() {
    // The same animation in three versions of the format, so that the loader's branches for older
    // files are reached too.
    return {gap::bytesOf(everyKind(79)), gap::bytesOf(everyKind(72)), gap::bytesOf(everyKind(54))};
}

std::vector<rt::Bytes> gidSeeds() {
    // One image of its own, with its record at byte 15 and no costumes.
    test::FileBytes separate;
    // The number 15 is the offset of the pair that follows it: 3 + 2 + 1 + 4 + 1 + 4 bytes come
    // before. Adding a field ahead of it means changing that number.
    separate.text("GBD").u16({1}).u8({0}).u16({0, 0}).u8({0}).s32({15}).u16({2, 2});
    separate.append(rt::Bytes(18, 0)).append(rt::Bytes(40, 0xFF)).append(test::solidPng(2, 2));
    return {*stage().assets.read("res/Ani/dots.gid"), separate.bytes};
}

std::vector<rt::Bytes> pddSeeds() {
    // The newest version, and the oldest.
    test::FileBytes newest;
    newest.text("PDD6");
    // With the four letters, these fields fill 4 + 57 * 4 = 232 bytes; the image's length follows,
    // then the image.
    for (int field = 0; field < 57; ++field)
        newest.s32BigEndian({100});
    const rt::Bytes image = test::solidPng(2, 2);
    newest.s32BigEndian({static_cast<int>(image.size())}).append(image);
    return {newest.bytes, *stage().assets.read("res/Ani/spark.pdd")};
}

std::vector<rt::Bytes> datSeeds() {
    std::vector seeds{test::numericTable({{1, 2}, {3, 4}}, {{"5|6"}, {"text"}}), test::stringList({"one", "", "2|3"})};
    // runDat seals its input itself, so the seeds must be plain, or the cipher would be applied
    // twice.
    for (rt::Bytes& seed : seeds)
        CCipher::Decrypt(seed);
    return seeds;
}

void runPacket(rt::ByteView bytes) {
    // Called only for its setup, which turns the log off.
    stage();
    for (const FrameLength form : {FrameLength::TwoBytes, FrameLength::FourBytes}) {
        QInPacket packet;
        packet.SetPacket(bytes, form);
        packet.DumpString();
        // Ends only because a read past the end marks the packet as failed; until then each round
        // moves on by at least one byte.
        while (!packet.hasFailed()) {
            packet.GetString();
            packet.GetUint8();
            packet.GetInt32();
            packet.GetUint64();
        }
    }
}

std::vector<rt::Bytes> packetSeeds() {
    test::FileBytes frame;
    // The body is 18 bytes: 2 + 3 for the string, 1, 4, and 8 for the last two numbers, which are
    // read as one. Its length is stored XORed with the first field, so a change to the body must
    // change the 18 as well.
    frame.u16({0x20}).s32({0x20 ^ 18}).u16({3}).text("abc").u8({1}).s32({2, 3, 4});
    return {frame.bytes};
}

void runWords(rt::ByteView bytes) {
    stage();
    StringFilter filter;
    // The same bytes serve as both arguments and then as the text to filter, so the text can
    // contain the very words that were loaded.
    filter.LoadData(bytes, bytes);
    std::string text(rt::textOf(bytes));
    StringFilter::NickNameError error{};
    filter.CheckNickName(text, error, true);
    filter.ConvertString(text, true);
    XAnsiToUCS_Convert::Convert(text);
    filter.ProcessString(text, nullptr, false);
}

std::vector<rt::Bytes> wordSeeds() {
    test::FileBytes words;
    // Each word stands behind its length, as 3 before "bad" and 6 before "badder". The text at the
    // end spells "bad" with other characters in between.
    words.s32({2, 3}).text("bad").s32({6}).text("badder").s32({2}).u8({0xB0, 0xA1}).s32({0}).text("b.a d 가");
    return {words.bytes};
}

} // namespace

// Gives a null for a name it does not have, by which the replay test tells engine targets from the
// game's. The table is static, so the pointer stays valid.
const Target* engineTarget(std::string_view name) {
    static const std::map<std::string_view, Target> targets{
        {"gap", {runGap, gapSeeds}}, {"gid", {runGid, gidSeeds}},          {"pdd", {runPdd, pddSeeds}},
        {"dat", {runDat, datSeeds}}, {"packet", {runPacket, packetSeeds}}, {"words", {runWords, wordSeeds}}};
    const auto found = targets.find(name);
    return found != targets.end() ? &found->second : nullptr;
}

} // namespace fuzz
