/*
 * Checks the packer's building blocks by what they leave behind: the text of a fault, the bytes of
 * a cache entry or the files in a folder. The plain tests call a piece directly and compare the
 * text that errorOf hands back. The fixture tests work on the folders in options, and those that
 * run compile() take an empty string as success and then look at the disk.
 */
#include "tests/tools/pack/PackTest.h"
#include "tools/pack/core/Jobs.h"
#include "tools/pack/core/Yaml.h"

namespace {

using namespace pack;
using test::errorOf;
using testing::HasSubstr;
using PackCore = test::PackTest;

TEST(PackYaml, FaultsNameTheFileAndTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"size: 3\ncolor: red", "a.yaml:2: error: unknown key 'color'"},
        {"\n\nsize: 3.5", "a.yaml:3: error: expected a whole number, found '3.5'"},
        {"size: 10", "a.yaml:1: error: expected a number from 0 to 9"},
        {"size: 1\nsize: 2", "a.yaml:2: error: the key 'size' is given twice"},
        {"name: x", "a.yaml:1: error: 'size' is missing"},
        {"name: x\nsize: [1}", "a.yaml:2: error: "},
    };
    for (const auto& [text, fault] : cases) {
        const auto read = [&] { Yaml::parse(text, "a.yaml").allowKeys({"size", "name"})["size"].integerIn(0, 9); };
        EXPECT_THAT(errorOf(read), HasSubstr(fault));
    }
}

TEST(PackJobs, ThreadsRunEveryNestedJobAndReportEachFaultOnceInOrder) {
    std::atomic<int> done = 0;
    const auto job = [&](std::size_t outer) {
        runJobs(10, [&](std::size_t) { ++done; });
        if (outer >= 16)
            fail({"file", static_cast<int>(outer / 2)}, "bad");
    };
    EXPECT_EQ(errorOf([&] { runJobs(20, job); }), "file:8: error: bad\nfile:9: error: bad");
    // 20 outer jobs times 10 inner ones: a fault must not keep the other jobs from running.
    EXPECT_EQ(done, 200);
}

TEST(PackHeader, RefusesNamesThatWouldNotCompile) {
    // In turn: a name twice, a constant where a namespace is, a namespace where a constant is, a
    // keyword, a leading digit and a hyphen.
    for (const char* name : {"art::menu::row", "art::menu", "art::menu::row::x", "art::new", "art::2nd", "art::a-b"}) {
        Header header;
        header.addNumber("art::menu::row", 1, {"a", 1});
        EXPECT_THAT(errorOf([&] { header.addNumber(name, 2, {"b", 2}); }), HasSubstr("b:2")) << name;
    }
}

TEST_F(PackCore, TheCacheWorksOncePerKey) {
    int runs = 0;
    const auto produce = [&] { return Bytes{static_cast<std::uint8_t>(++runs)}; };
    EXPECT_EQ(Cache(options.cache).get(CacheKey("k").add("ab").add("c"), produce), Bytes{1});
    // Both keys join to "abc", so the key must keep the bounds between its parts. The third call
    // then finds the first entry through a new Cache, which shows that entries outlive the object.
    EXPECT_EQ(Cache(options.cache).get(CacheKey("k").add("a").add("bc"), produce), Bytes{2});
    EXPECT_EQ(Cache(options.cache).get(CacheKey("k").add("ab").add("c"), produce), Bytes{1});
}

TEST_F(PackCore, OutputsFollowTheirSourcesAndEqualOnesAreLeftAlone) {
    write("shaders/kept.fsh", "kept");
    write("shaders/gone.fsh", "gone");
    ASSERT_EQ(compile(), "");
    // An hour back, so that a rewrite shows however coarse the file clock is.
    const auto longAgo = fs::last_write_time(options.pack / "kept.fsh") - std::chrono::hours(1);
    fs::last_write_time(options.pack / "kept.fsh", longAgo);

    fs::remove(options.assets / "shaders/gone.fsh");
    ASSERT_EQ(compile(), "");
    EXPECT_FALSE(fs::exists(options.pack / "gone.fsh"));
    EXPECT_EQ(fs::last_write_time(options.pack / "kept.fsh"), longAgo);

    // The sources are unchanged here, so a missing output alone must be enough to have it made
    // again.
    fs::remove(options.pack / "back.png");
    ASSERT_EQ(compile(), "");
    EXPECT_TRUE(fs::exists(options.pack / "back.png"));
}

TEST_F(PackCore, AFolderOfOtherFilesIsNeverCleanedOut) {
    writeAtomically(options.pack / "letter.txt", asBytes("Dear"));
    EXPECT_THAT(compile(), HasSubstr("did not write"));
    EXPECT_TRUE(fs::exists(options.pack / "letter.txt"));
}

} // namespace
