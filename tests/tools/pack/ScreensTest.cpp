/*
 * Compiles small screen descriptions and loads the results with the game's own loader, so that
 * writer and reader are tested against each other. Sources go into a temporary folder, are
 * compiled to animation and sheet files, registered as assets and loaded; tests then look at the
 * loaded structures, at pixels of the sheets or at the sprites that drawing produces. Later tests
 * cover generated headers, refused input, repeatable output and the preview tool, which works on
 * the built content instead.
 */
#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXParticleData.h"
#include "runtime/scene/Image.h"
#include "tests/support/TestGraphics.h"
#include "tests/tools/pack/PackTest.h"
#include "tools/pack/preview/Preview.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The helpers that read objects, sheets or sprites need a successful load() first, since they go
// through the animation and the graphics that it sets up.
class PackScreens : public test::PackTest {
protected:
    // The shapes are chosen for what trimming and cutting do to them: the square is centred on its
    // origin, the left one keeps x from -10 to 0 by a clip path, and the third lies wholly off its
    // origin, from (30, 5) to (40, 15).
    PackScreens() {
        write("palette.yaml", "ink: '#000'\nred: '#f00 #800 #f88'\nblue: '#00f'\n");
        write("art/shapes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" fill="@red">
            <defs><clipPath id="half"><rect x="-10" y="-10" width="10" height="20"/></clipPath></defs>
            <rect id="square" x="-10" y="-10" width="20" height="20"/>
            <g id="left" clip-path="url(#half)"><use href="#square"/></g>
            <rect id="aside" x="30" y="5" width="10" height="10" fill="@red.dark"/>
        </svg>)svg");
        write("strings/menu.yaml", "texts:\n  title: {number: 3, en: Quests}\n");
        // Options take the defaults of the first line unless a caller gives them. The label adds a
        // text object only if it is not empty, and the area stays in place when the plate itself
        // is moved by 'down'.
        write("widgets/plate.yaml", R"(
plate size=40,20 color=red label= down=0:
  - svg <rect x="${-w/2}" y="${-h/2}" width="$w" height="$h" rx="8" fill="@$color"/> slice=$w,$h,10 at=0,$down
  - text $label if=$label
  - area $size
)");
    }

    // Compiles, and reads the animation with the game's own loader.
    const VXAnimationInfo& load(std::string_view yaml) {
        // Replaces the main file of the animation 'menu', which is named after its folder. Other
        // sources that the text refers to must be written before this call, as it compiles at
        // once.
        write("anim/menu/main.yaml", yaml);
        const std::string faults = compile();
        // Throws instead of going on, so that a test stops with the compiler's own message and not
        // with a missing file.
        if (!faults.empty())
            throw std::runtime_error(faults);
        // Starts with new graphics, which ends those of an earlier load; pointers and references
        // taken from them are then invalid. The compiled files have to be registered before the
        // loader is asked for one.
        game.emplace();
        for (const pack::fs::path& file : pack::listFiles(options.pack / "res/Ani"))
            game->assets.add("res/Ani/" + file.filename().string(), pack::readBytes(file));
        return *(ani = game->g->loadAniData("menu", 1));
    }

    // Takes the object's number, not its place in the drawing order. A row, frame or object that
    // does not exist throws.
    const VXAniObjInfo& object(int row, int frame, int number) const {
        return ani->rows.at(row).frames.at(frame).objects.at(number);
    }

    // Goes through two tables: the object's list picks a slot of the animation, and that slot
    // holds the index of the sheet within the graphics.
    const VXGid& sheetOf(const VXAniObjInfo& image) const { return *game->g->m_sheets.at(ani->sheetSlots[image.list]); }
    const VXImage& imageOf(const VXAniObjInfo& image) const { return sheetOf(image).images.at(image.item); }

    // The sheet file has other data ahead of its picture, so decoding starts where the PNG
    // signature is found. The file must contain one.
    rt::Image texture(const std::string& sheet) const {
        const pack::Bytes file = output("res/Ani/" + sheet + ".gid");
        return rt::Image::decode(rt::ByteView(file).subspan(rt::textOf(file).find("\x89PNG")));
    }

    // The colour at a point counted from the image's pivot.
    rt::Color colorOf(const VXAniObjInfo& image, rt::Vec2 point) const {
        // Adds the image's corner in the sheet, its pivot and the point. For an image with its
        // pivot at (0, 0), the point (35, 10) is the texel 35 right of and 10 below that corner.
        const rt::Rect place = sheetOf(image).rectangles.at(image.item);
        const rt::Vec2 texel = rt::Vec2{place.x, place.y} + imageOf(image).pivot + point;
        return texture(sheetOf(image).name).at(static_cast<int>(texel.x), static_cast<int>(texel.y));
    }

    // The x of each sprite of a frame, in the order drawn.
    std::vector<float> drawnAt(int row, int frame) {
        // Begins a new frame first, so that sprites from an earlier call are not counted again.
        game->nextFrame();
        game->g->drawAniOneFrame(ani, 0, 0, row, frame);
        std::vector<float> places;
        for (const rt::Sprite& sprite : game->scene.sprites())
            places.push_back(sprite.position.x);
        return places;
    }

    // Empty until load() creates it.
    std::optional<test::TestGraphics> game;
    // Not owned; it comes from the graphics in 'game' and must not be used after they are
    // replaced.
    VXAnimationInfo* ani = nullptr;
};

// The other animation and the particles are written first because the screen refers to both by
// name.
TEST_F(PackScreens, TheLoaderReadsEveryKindOfObjectAsItWasWritten) {
    write("anim/other/rows.yaml", "2 icons:\n  7 gold: image shapes/square\n");
    write("particles/all.yaml", "dust: shapes/square\n");
    load(R"(
map: size=2400,1400 lanes=-40,120
1 all front parallax=50 scenery time=40:
  0 step=-7 shake=8,300 spark=all ground=other:icons v13=9:
    - image shapes/square at=3,-4 scale=50,200 rotate=30 alpha=40 tint=blue flip=y tilt=5,6 swappable
    - text menu.title size=35 align=right
    - text "%d left"
    - frame other:icons.gold costume=2
    - play all loops=3
    - particles dust follow
    - fill 20,10 color=blue
    - line 7,8 color=red
    - 9: marker at=11,12
    - area 10,20,40,60 type=head at=1,1
)");
    EXPECT_EQ(ani->layer.height, 1400);
    EXPECT_EQ(std::pair(ani->layer.upperLaneEdge(), ani->layer.lowerLaneEdge()), std::pair(-40.0f, 120.0f));
    EXPECT_FALSE(ani->hasRow(0));
    const ANIROW& row = ani->rows.at(1);
    EXPECT_TRUE(row.frontLayer);
    EXPECT_EQ(row.parallax, 0.5f);
    EXPECT_EQ(row.layerTag, ANIROW::sceneryTag);
    const ANIFRAME& frame = row.frames.at(0);
    // The stored length is one less than the number of time units, hence the 1 added before
    // comparing with the 40 ms asked for.
    EXPECT_EQ((frame.value(FrameValue::Length) + 1) * row.timeUnit, 40);
    // The position in the list is the number of the value: 'v13=9' sets index 13 directly, and the
    // two shake numbers land at 16 and 17.
    EXPECT_THAT(frame.values, ElementsAre(-7, 0, 0, 0, 0, 0, 0, 0, 0, 3, -1, 0, 2, 9, 0, 3, 8, 300, 0, 0));
    // The area's own position of (10, 20) and its 'at' of (1, 1) add up.
    EXPECT_EQ(frame.areas.at(0).drawn.rect(), (rt::Rect{11, 21, 40, 60}));
    EXPECT_EQ(frame.areas.at(0).type, AreaType::Head);

    using enum AniObjKind;
    std::vector<AniObjKind> kinds;
    std::ranges::transform(frame.objects, std::back_inserter(kinds), &VXAniObjInfo::kind);
    // The eight drawn entries take the numbers 0 to 7. The marker asks for 9, so number 8 is
    // filled with a hidden object, and the area does not count among the objects. The list is
    // asserted because the checks below index into it.
    ASSERT_THAT(kinds, ElementsAre(SwappableImage, Text, Text, NestedFrame, Linked, Particle, FilledRect, Line, Hidden,
                                   Hidden));
    const auto param = [&](int number) { return ani->params.at(frame.objects[number].param); };
    const VXAniObjInfo& image = frame.objects[0];
    EXPECT_EQ(std::tuple(image.stored.position, image.stored.scale, image.stored.rotation, image.stored.alpha),
              std::tuple(rt::Vec2{3, -4}, rt::Vec2{0.5f, 2}, 30.0f, 0.4f));
    EXPECT_EQ(std::tuple(image.mirrorX, image.mirrorY, image.tiltX, image.tiltY), std::tuple(false, true, 5, 6));
    EXPECT_EQ(std::tuple(param(1).x, param(1).stringNumber(), param(1).alignment), std::tuple(50.0f, 3, 2));
    // Text written out in quotes is kept in the object and has -1 for its string number, whereas
    // 'menu.title' is stored as number 3 of the string table.
    EXPECT_EQ(std::pair(frame.objects[2].text, param(2).stringNumber()), std::pair(std::string("%d left"), -1));
    EXPECT_THAT(ani->subNames, ElementsAre("other", "SELF"));
    // A nested frame is stored as row times 100 plus frame: row 2 and frame 7 of the icons give
    // 207.
    EXPECT_EQ(std::pair(frame.objects[3].item, param(3).costume()), std::pair(207, 2));
    // Playing a row of the same animation goes through the name 'SELF', here entry 1 of the list,
    // with the row number as the item.
    EXPECT_EQ(std::tuple(frame.objects[4].list, frame.objects[4].item, param(4).loopLimit()), std::tuple(1, 1, 3));
    EXPECT_TRUE(param(5).follows());
    // A fill is centred on its place, so one of 20 by 10 starts at (-10, -5).
    EXPECT_EQ(frame.objects[6].stored.position, (rt::Vec2{-10, -5}));
    EXPECT_EQ(param(7).color, 0xffff0000);
    EXPECT_EQ(frame.objects[9].stored.position, (rt::Vec2{11, 12}));
}

TEST_F(PackScreens, ImagesAreTrimmedAroundTheirPivotRecolouredAndStoredOnce) {
    load(R"(
images:
  - 3: image shapes/aside
0 all:
  - image shapes/left
  - image shapes/aside
  - image shapes/square @red=blue zoom=200 additive
  - image shapes/square|shapes/square|shapes/left
  - svg <path d="M-10-10h10v20h-10z" fill="#f00"/>
)");
    // An image is cut to what is drawn plus a margin of 1, but its box still takes in the pivot.
    // The left half covers 10 by 20 and becomes 12 by 22 with the pivot at (11, 11). The shape off
    // its origin reaches from the pivot to (40, 15), giving 41 by 16. The square at zoom 200 is 40
    // wide and becomes 42.
    const auto sizeAndPivot = [&](int number) {
        const VXImage& image = imageOf(object(0, 0, number));
        return std::vector{image.width, image.height, image.pivot.x, image.pivot.y};
    };
    EXPECT_THAT(sizeAndPivot(0), ElementsAre(12, 22, 11, 11));
    EXPECT_THAT(sizeAndPivot(1), ElementsAre(41, 16, 0, 0));
    EXPECT_THAT(sizeAndPivot(2), ElementsAre(42, 42, 21, 21));
    EXPECT_EQ(colorOf(object(0, 0, 1), {35, 10}), (rt::Color{0x88, 0, 0}));
    EXPECT_EQ(colorOf(object(0, 0, 2), {}), (rt::Color{0, 0, 0xff}));
    EXPECT_TRUE(imageOf(object(0, 0, 2)).additive);
    // The image listed with number 3 under 'images' keeps that number in the sheet, even when a
    // row uses the same image without giving one.
    EXPECT_EQ(object(0, 0, 1).item, 3);
    // The path draws the same pixels as the left half by other means, and the two share one stored
    // image.
    EXPECT_EQ(object(0, 0, 4).item, object(0, 0, 0).item);

    const VXImage::Costumes& costumes = imageOf(object(0, 0, 3)).costumes;
    // A costume equal to the image itself is stored as a marker, not as a second copy; a different
    // one is the number of another image in the same sheet.
    EXPECT_EQ(costumes[1], VXImage::ownImage);
    EXPECT_EQ(sheetOf(object(0, 0, 3)).images.at(costumes[2]).width, 12);
}

// The three squares of 1400 do not fit one sheet together. Reading the first and last colour
// through each object's own sheet shows that objects point to the right one.
TEST_F(PackScreens, AFullSheetIsFollowedByAnother) {
    load(R"(0 all: svg <rect width="1400" height="1400" fill="@$c"/> for c=red|ink|blue)");
    EXPECT_GT(ani->sheetNames.size(), 1u);
    EXPECT_EQ(colorOf(object(0, 0, 0), {5, 5}), (rt::Color{0xff, 0, 0}));
    EXPECT_EQ(colorOf(object(0, 0, 2), {5, 5}), (rt::Color{0, 0, 0xff}));
}

TEST_F(PackScreens, LargePlatesShareASmallTextureAndStillCoverTheirBox) {
    // Row 9 is the tenth, where $i is 9, so its plate is 600 + 18 = 618 wide. Ten such plates
    // would need millions of texels if stored whole; sliced, they stay below 6400.
    load("0-9 plate$n: plate 600+$i*2,900\n");
    EXPECT_LT(texture("menu").pixels().size(), 80u * 80u);
    drawnAt(9, 0);
    // Adds up the drawn size of the slices. A gap or an overlap would move the sum away from 618
    // times 900. The plate has no label, so no other sprites are in the scene.
    float area = 0;
    for (const rt::Sprite& slice : game->scene.sprites())
        area += slice.source.width * slice.scale.x * slice.source.height * slice.scale.y;
    EXPECT_NEAR(area, 618 * 900, 1);
}

TEST_F(PackScreens, StillFramesDrawInTheOrderOfTheListAndKeepTheirNumbers) {
    load(R"(
0 all:
  0 squeezed:
    - image shapes/square at=$n,0 for n=1..4
    - 2 icon: image shapes/square at=5,0
    - image shapes/square at=6,0
    - 4 pair at=7,0:
        - image shapes/square at=$i,0 for 2
  1 underBlankText:
    - image shapes/square at=1,0
    - 0 amount: text
  2 flattened:
    - 0 at=9,0 flat:
        - image shapes/left
        - image shapes/left flip=x @red=blue
)");
    // Four squares at 1 to 4 come ahead of the object numbered 2, and still draw before it. The
    // pair at 7 contains squares at 0 and 1 of its own, which end up at 7 and 8.
    EXPECT_THAT(drawnAt(0, 0), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(object(0, 0, 2).stored.position.x, 5);
    EXPECT_EQ(object(0, 0, 4).stored.position.x, 7);
    // The text comes last in the list yet has number 0. It has nothing to show, so the square is
    // the single sprite.
    EXPECT_THAT(drawnAt(0, 1), ElementsAre(1));
    EXPECT_EQ(object(0, 1, 0).kind, AniObjKind::Text);
    // A flat group is merged into one image and drawn as one sprite. Its right half is the
    // mirrored shape in blue, which is the colour found 5 to the right of the pivot.
    EXPECT_THAT(drawnAt(0, 2), ElementsAre(9));
    EXPECT_EQ(colorOf(object(0, 2, 0), {5, 0}), (rt::Color{0, 0, 0xff}));
}

TEST_F(PackScreens, FramesChangeWhatTheyInheritAndTemplatesTakeWordsOrOptions) {
    load(R"(
0 all:
  0 okButton:
    - face: plate 60,30 color=blue "OK" at=10,0
    - 5 mark: image shapes/square
  1 like=okButton:
    - face: size=80,30 down
    - 5: none
)");
    // The template expands to a plate as object 0 and its label as object 1. The second frame
    // restates the size alone, so the label and the place carry over from the first.
    EXPECT_EQ(object(0, 0, 1).text, "OK");
    EXPECT_EQ(object(0, 1, 1).text, "OK");
    // A bare word sets an option to 1: 'down' moves the plate from y = 0 to 1. The area keeps y
    // and spans 80 around x = 10, so it starts at -30.
    EXPECT_EQ(object(0, 1, 0).stored.position, (rt::Vec2{10, 1}));
    EXPECT_EQ(ani->findFrame(0, 1)->areas.at(0).drawn.rect(), (rt::Rect{-30, -15, 80, 30}));
    // Giving 'none' for a number takes the inherited object out of the frame.
    EXPECT_FALSE(ani->hasObject(0, 1, 5));
}

TEST_F(PackScreens, KeyFramesFollowTracksOrStateOnlyWhatChanges) {
    load(R"(
0 tracks keys=0,100,400,500:
  - 3 arm: image shapes/square at=0,0>>40,80 visible=1>1>1>0
  - image shapes/left parent=arm
  - area 10 key=1
1 changes keys:
  0 time=200 attack=1:
    - body: image shapes/square at=1,2 rotate=10
    - area 10
  1:
    - body: rotate=90
)");
    EXPECT_EQ(ani->rows[0].totalTime, 500);
    // Between '>' signs stands one stop for each key, and an empty stop is worked out from the
    // times. Key 1 at 100 ms is a quarter of the way to key 2 at 400 ms, so (40, 80) becomes (10,
    // 20). After the last stop the value is held.
    EXPECT_EQ(object(0, 1, 3).stored.position, (rt::Vec2{10, 20}));
    EXPECT_EQ(object(0, 3, 3).stored.position, (rt::Vec2{40, 80}));
    EXPECT_EQ(object(0, 0, 0).parent, 3);
    EXPECT_THAT(object(0, 0, 3).children, ElementsAre(0));
    // The child states no visibility of its own but is hidden along with its parent at the last
    // key.
    EXPECT_FALSE(object(0, 3, 0).visible);
    const std::vector<std::uint8_t>& order = ani->findFrame(0, 0)->drawOrder;
    // The parent comes before its child in the order, although its number is higher.
    EXPECT_LT(std::ranges::find(order, 3), std::ranges::find(order, 0));
    EXPECT_FALSE(ani->hasArea(0, 0, 0));
    EXPECT_TRUE(ani->hasArea(0, 1, 0));

    // The first frame states 200 ms; the second states nothing and adds 100.
    EXPECT_EQ(ani->rows[1].totalTime, 300);
    EXPECT_EQ(std::pair(object(1, 1, 0).stored.position, object(1, 1, 0).stored.rotation),
              std::pair(rt::Vec2{1, 2}, 90.0f));
    // Objects carry over from one key to the next, here the position with a new rotation, but
    // areas and the attack value do not.
    EXPECT_FALSE(ani->hasArea(1, 1, 0));
    EXPECT_EQ(ani->findFrame(1, 1)->value(FrameValue::AttackType), 0);
}

TEST_F(PackScreens, DigitRowsHaveAGlyphAndAnAdvanceForEveryDigitAndLetter) {
    load("0 numbers: digits size=40 color=red\n");
    // Frames are numbered by the distance of a character from '0', so 'W' is frame 39 and 'z' is
    // 74. The decimal point takes 10, the number right after the digits.
    constexpr int point = 10;
    for (const char letter : std::string_view("0189AWZaiz"))
        EXPECT_TRUE(ani->hasObject(0, letter - '0', 0) && ani->hasArea(0, letter - '0', 0)) << letter;
    const auto advance = [&](int frame) { return game->g->getAreaW(ani, 0, frame, 0); };
    // Digits are equally wide, so a changing number keeps its width; the point is narrower and the
    // W wider.
    EXPECT_EQ(advance(1), advance(8));
    EXPECT_LT(advance(point), advance(1));
    EXPECT_LT(advance(1), advance('W' - '0'));
}

TEST_F(PackScreens, ParticlesAreStoredInTheirOwnTimeAndDirections) {
    write("particles/all.yaml", R"(
base: shapes/square|shapes/left count=7 life=1000~200 speed=100~50 angle=-90~10 gravity=25,500 size=20~4>8~2
  rotate=10~1>20~2 color=red>blue alpha=80>10 spread=3,4 outward=50 fps=10
dust: like=base duration=400 additive burst radius=30>5
)");
    load("0 all: particles dust\n");
    const VXParticleData& data = *game->g->m_particles.at(ani->particleSlots[0]);
    // The values fit a time unit of 200 ms and a y axis pointing up. A life of 1000 ms becomes 5
    // and a speed of 100 a second becomes 20. Accelerations are divided by 25, so the gravity of
    // (25, 500) turns into (1, -20), and the angle of -90 into 90. Ten pictures a second make 2 in
    // a unit. Parts after '~' are the variances.
    const std::map<std::string, float> expected = {
        {"maxParticles", 7},
        {"particleLifespan", 5},
        {"particleLifespanVariance", 1},
        {"speed", 20},
        {"speedVariance", 10},
        {"angle", 90},
        {"gravityx", 1},
        {"gravityy", -20},
        {"startParticleSizeY", 20},
        {"startParticleSizeXVariance", 4},
        {"finishParticleSizeX", 8},
        {"finishParticleSizeXVariance", 2},
        {"rotationStart", 10},
        {"rotationEndVariance", 2},
        {"startColorRed", 1},
        {"startColorAlpha", 0.8f},
        {"finishColorBlue", 1},
        {"sourcePositionVariancey", 4},
        {"radialAcceleration", 2},
        {"duration", 2},
        {"maxRadius", 30},
        {"minRadius", 5},
        {"emitterType", 1},
        {"bOneShot", 1},
        {"bDodge", 1},
        {"nPlanAniCount", 2},
        {"nPlanAniSpeed", 2},
    };
    // Values of the description have different types. One that is not a number counts as 0 and so
    // fails the comparison, as no expected value is 0.
    const auto asNumber = []<typename T>(const T& value) {
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<float>(value);
        return 0.0f;
    };
    for (const auto& [key, value] : expected)
        EXPECT_FLOAT_EQ(std::visit(asNumber, data.description.at(key)), value) << key;
    EXPECT_TRUE(data.canEmit());
}

TEST_F(PackScreens, FilesShareAnAnimationAndEachGetsAHeaderOfItsOwnNames) {
    write("anim/menu/shop.yaml", "4 shop shared:\n  2 offer:\n    - 3-5 slot: marker\n    - clip: area 9\n");
    write("anim/menu_low/rows.yaml", "include: menu\n");
    load("4 quests shared:\n  0 entry: marker\n6 badge:\n  - 1 count: text\n");
    // The shared row 4 has frame 0 from the main file and frame 2 from the shop, so it counts
    // three frames, with an empty one between. An animation that includes this one gets the same
    // row.
    EXPECT_EQ(ani->frameCount(4), 3);
    EXPECT_EQ(game->g->loadAniData("menu_low", 1)->frameCount(4), 3);
    // A range such as 3-5 is named by its first number. The names of the main file must not show
    // up in the shop's header, even though both define the same row.
    EXPECT_THAT(header("art/menu/shop.h"),
                AllOf(HasSubstr("#include \"content/art/menu.h\""), HasSubstr("namespace art::menu::shop {"),
                      HasSubstr("row = 4;"), HasSubstr("offer = 2;"), HasSubstr("offerSlot = 3;"),
                      HasSubstr("offerClip = 0;"), Not(HasSubstr("quests"))));
    // The leading space before 'count' keeps a longer name that merely ends in it from matching.
    EXPECT_THAT(header("art/menu/main.h"), AllOf(HasSubstr("frame = 0;"), HasSubstr(" count = 1;")));
    EXPECT_THAT(header("art/menu_low.h"), AllOf(HasSubstr("art::menuLow"), HasSubstr("name = \"menu_low\";")));
}

TEST_F(PackScreens, FaultsAreReportedWithFileAndLine) {
    // The loop below rewrites the main file alone. This file stays and supplies the row 9 that the
    // first case collides with, and the target that the other animation's frame needs.
    write("anim/menu/first.yaml", "9 taken: marker\n");
    write("anim/other/rows.yaml", "0 back: frame menu:taken\n");
    const struct {
        std::string_view yaml;
        // Counted in the main file, from 1. Where a template is at fault, as in the last case, it
        // is the line that uses it.
        int line;
        std::string_view message;
    } cases[] = {
        {"0 a: marker\n9 b: marker", 2, "row 9 is already defined at"},
        {"0 a:\n  0-2: marker\n  1 b: marker", 3, "frame 1 of row 0 is already defined"},
        {"0 a:\n  - 1: marker\n  - 1: text", 3, "object 1 is already defined"},
        {"rows: marker", 1, "unknown key 'rows'"},
        {"0 a:\n  - marker\n  - plate colour=red", 3, "unknown key 'colour'"},
        {"0 a:\n  - plaet", 2, "neither a kind of object nor a template"},
        {"0 a:\n  - image shapes/round", 2, "unknown image 'shapes/round'"},
        {"0 a:\n  - plate color=mauve", 2, "unknown colour 'mauve'"},
        {"0 a:\n  - text menu.titel", 2, "unknown string 'menu.titel'"},
        {"0 a:\n  0 sound=bang: marker", 2, "unknown sound 'bang'"},
        {"0 a:\n  - particles dust", 2, "unknown particle 'dust'"},
        {"0 a:\n  - play other:front", 2, "'other.front'"},
        {"0 a:\n  - marker\n  - svg <g a/>", 3, "bad SVG"},
        {"0 a:\n  0 okButton:\n    - image shapes/square", 2, "needs an area"},
        {"0 a:\n  - marker at=40000,0", 2, "x is 40000"},
        {"0 a:\n  - marker at=1/0,$y", 2, "unknown variable '$y'"},
        {"0 a:\n  - area 0,10", 2, "an area's width"},
        {"255 a: marker", 1, "a row's number is 255"},
        {"0 a:\n  - image shapes/left\n  - 0: image shapes/square", 2, "no number is free"},
        {"0 a:\n  0 time=25: marker", 2, "unit of 10 ms"},
        {"0 a keys=0,100:\n  - marker at=0>1>2", 2, "at most 2 stops"},
        {"0 a keys=0,100:\n  - marker parent=hip", 2, "unknown parent 'hip'"},
        {"0 a:\n  0 b like=b: marker", 2, "like itself"},
        {"templates:\n  loop: loop\n0 a: loop", 3, "uses itself"},
    };
    for (const auto& fault : cases) {
        write("anim/menu/main.yaml", fault.yaml);
        EXPECT_THAT(compile(), AllOf(HasSubstr(fmt::format("main.yaml:{}: ", fault.line)), HasSubstr(fault.message)))
            << fault.yaml;
    }
    // Closes a circle: menu plays a row of the other animation, and that row shows a frame of menu
    // again.
    write("anim/menu/main.yaml", "0 a: play other:back");
    EXPECT_THAT(compile(), HasSubstr("loads itself"));
}

TEST_F(PackScreens, TheSameSourcesGiveTheSameBytesWithOrWithoutTheCache) {
    write("anim/menu/main.yaml", "0-30 row$n: plate 20+$i*7,300-$i*9\n31 numbers: digits\n");
    // Deletes the output but not the cache, so the second build has to write its files anew with
    // the cache at hand, and the third has to do it with nothing kept.
    const auto build = [&] {
        pack::fs::remove_all(options.pack);
        EXPECT_EQ(compile(), "");
        return std::pair(output("res/Ani/menu.gap"), output("res/Ani/menu.gid"));
    };
    const auto first = build();
    EXPECT_EQ(build(), first);
    pack::fs::remove_all(options.cache);
    EXPECT_EQ(build(), first);
}

// Reads the built content rather than sources of its own. A blank or wrongly coloured preview
// would lack the more than 150 strongly red pixels counted at the end.
TEST(PackPreview, ShowsWhatTheEngineDraws) {
    const test::TempDir folder;
    pack::PreviewOptions options;
    options.animation = "common_ui";
    options.rows = {"53"};
    options.out = folder.path() / "notice.png";
    ASSERT_THAT(pack::writePreview(test::packDir(), options), ElementsAre(options.out));
    const rt::Image sheet = rt::Image::decode(pack::readBytes(options.out));
    EXPECT_GT(std::ranges::count_if(sheet.pixels(), [](rt::Color pixel) { return pixel.r > 240 && pixel.g < 70; }),
              150);
}

} // namespace
