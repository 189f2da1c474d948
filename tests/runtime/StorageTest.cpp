/*
 * Runs the storage on real temporary folders and breaks the disk under it in chosen ways: a hook
 * sees the file calls and may record them, refuse them, block them or kill the process. The folder
 * is then read around the storage, to see that it holds one whole batch and no mixture. Hooks also
 * run on the storage's writer thread, so what they capture is declared before the storage and
 * outlives it. Closing a storage writes what is left and frees the folder for the next start.
 * Later tests damage files between starts and expect the last generation back.
 */
#include "runtime/storage/DiskStorage.h"
#include "runtime/storage/FolderAssets.h"
#include "runtime/storage/MemoryStorage.h"
#include "runtime/storage/Settings.h"
#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <future>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::HasSubstr;
using Files = std::map<std::string, std::string>;

// Going from the first set to the second takes a removal (saves/gone), a file in folders that do
// not exist yet and two replacements; going on to the third removes top as well. No two sets are
// equal, so a mixture of batches matches none of them in a whole comparison.
const Files oldFiles{{"saves/gone", "old"}, {"saves/main", "old main"}, {"top", "old top"}};
const Files newFiles{{"fresh/deep/unit", "new unit"}, {"saves/main", "new main"}, {"top", "new top"}};
const Files laterFiles{{"fresh/deep/unit", "later unit"}, {"saves/main", "later main"}};

rt::Bytes bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Asks a hook before each call. A write that the hook stops has got half way, as on a full disk.
class HookedDisk final : public rt::FileSystem {
public:
    using Hook = std::function<std::error_code(std::string_view call, const Path& path)>;

    explicit HookedDisk(Hook hook) : m_hook(std::move(hook)) {}

    std::error_code createFolders(const Path& folder) override {
        const auto error = m_hook("create", folder);
        return error ? error : FileSystem::createFolders(folder);
    }
    std::error_code write(const Path& file, rt::ByteView data) override {
        // The half is written before the hook is asked, so a hook that kills the process leaves a
        // torn file too. When the hook agrees, the whole write follows and replaces the half.
        FileSystem::write(file, data.first(data.size() / 2));
        const auto error = m_hook("write", file);
        return error ? error : FileSystem::write(file, data);
    }
    // A record that the hook stops is torn, as a power cut or a full disk leaves it.
    std::error_code append(const Path& file, rt::ByteView data) override {
        // Unlike a write, an append cannot be done again over its own first half. So the half goes
        // out only after a refusal, and a process killed in the hook leaves nothing of the record.
        const auto error = m_hook("append", file);
        return error ? (FileSystem::append(file, data.first(data.size() / 2)), error) : FileSystem::append(file, data);
    }
    // No real sync takes place. A killed process loses nothing that it handed to the kernel, so
    // these tests need just the order of the syncs and their failures.
    std::error_code sync(const Path& path) override { return m_hook("sync", path); }
    std::error_code rename(const Path& from, const Path& to) override {
        const auto error = m_hook("rename", to);
        return error ? error : FileSystem::rename(from, to);
    }
    std::error_code remove(const Path& file) override {
        const auto error = m_hook("remove", file);
        return error ? error : FileSystem::remove(file);
    }

private:
    Hook m_hook;
};

std::error_code diskFullIf(bool full) {
    return full ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
}

std::unique_ptr<rt::DiskStorage> open(const fs::path& folder, HookedDisk::Hook hook = {}) {
    if (!hook)
        hook = [](auto, auto&) { return std::error_code(); };
    auto [storage, refusal] = rt::DiskStorage::open(folder, std::make_unique<HookedDisk>(hook));
    EXPECT_FALSE(refusal) << refusal->what();
    return std::move(storage);
}

void put(const fs::path& folder, const Files& files) {
    for (const auto& [path, text] : files) {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }
}

// All that is on the disk but the lock, the journal that a running game keeps, and the last generation, leftovers
// included.
Files filesIn(const fs::path& folder) {
    Files files;
    // The journal is known by its first bytes, "R ", and not by its name. A .commit with other
    // content, even an empty one, therefore counts as a leftover and shows up in the comparisons.
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::end(entry); ++entry) {
        if (entry->path().filename() == rt::BatchWriter::generationFolder)
            entry.disable_recursion_pending();
        else if (entry->is_regular_file() && entry->path().filename() != ".lock" &&
                 !rt::textOf(*rt::readFile(*entry)).starts_with("R "))
            files[entry->path().lexically_relative(folder)] = rt::textOf(*rt::readFile(*entry));
    }
    return files;
}

Files filesAtNextStart(const fs::path& folder) {
    // The storage returned is a temporary, closed at the end of this statement. Recovery at the
    // start and the work of closing are both over before the folder is read.
    open(folder);
    return filesIn(folder);
}

void stage(rt::Storage& storage, const Files& from, const Files& to) {
    // The removals come before the writes, so a path in both sets ends up written. From oldFiles
    // to newFiles only saves/gone stays removed. The batch is left open: the caller commits,
    // flushes or closes.
    for (const auto& [path, text] : from)
        storage.remove(path);
    for (const auto& [path, text] : to)
        storage.write(path, bytes(text));
}

// Runs the work in a child process that is killed at the given disk call. False when it got to its end first.
bool isKilledAtCall(int fatalCall, const fs::path& folder, const std::function<void(rt::Storage&)>& work) {
    const pid_t child = fork();
    if (child == 0) {
        // Calls are counted from 0 and from the opening on, so a low fatalCall kills the child
        // before the work has begun.
        int calls = 0;
        // The storage lives to the end of this full expression, so it is closed inside it, and a
        // kill can strike during closing too.
        work(*open(folder, [&](auto, auto&) {
            if (calls++ == fatalCall)
                raise(SIGKILL);
            return std::error_code();
        }));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child may end in two ways only, by the planned SIGKILL or with status 0; a crash in the
    // storage fails the test here.
    EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGKILL : WEXITSTATUS(status) == 0);
    return WIFSIGNALED(status);
}

TEST(DiskStorage, AKillAtAnyStepLeavesOneWholeBatch) {
    std::vector<Files> history;
    bool killed = true;
    // Each round kills one call later, in a fresh folder, until the child reaches its end; that
    // last round is recorded too.
    for (int call = 0; killed; ++call) {
        const test::TempDir folder;
        put(folder.path(), oldFiles);
        killed = isKilledAtCall(call, folder.path(), [](rt::Storage& storage) {
            stage(storage, oldFiles, newFiles);
            storage.flush();
            stage(storage, newFiles, laterFiles);
            storage.flush();
        });
        // Equal neighbours are folded into one entry. Early kills leave oldFiles, later ones
        // newFiles and then laterFiles, so a mixture or a step back would add an entry and fail
        // the comparison below.
        if (const Files files = filesAtNextStart(folder.path()); history.empty() || history.back() != files)
            history.push_back(files);
    }
    EXPECT_THAT(history, testing::ElementsAre(oldFiles, newFiles, laterFiles));
}

TEST(DiskStorage, AKillDuringRecoveryStillFinishesTheBatch) {
    bool killed = true;
    for (int call = 0; killed; ++call) {
        const test::TempDir folder;
        put(folder.path(), oldFiles);
        // Renames fail except onto .commit, so the batch is in the journal but none of its files
        // is in place. That is the state from which the next start has to recover.
        auto storage = open(folder.path(), [](auto name, auto& path) {
            return diskFullIf(name == "rename" && path.filename() != ".commit");
        });
        stage(*storage, oldFiles, newFiles);
        storage.reset();
        ASSERT_TRUE(fs::exists(folder.path() / ".commit"));

        // The work is empty since recovery happens in opening; the kill strikes there or in
        // closing.
        killed = isKilledAtCall(call, folder.path(), [](rt::Storage&) {});
        EXPECT_EQ(filesAtNextStart(folder.path()), newFiles) << "killed at call " << call;
    }
}

TEST(DiskStorage, AFailureOfAnyCallLeavesOneWholeBatchAndIsMadeGoodByTheWriterThread) {
    // One failure, two in a row, and so many that the disk stays broken until the test disarms it.
    for (const int failingCalls : {1, 2, 1'000'000}) {
        for (int first = 0;; ++first) {
            SCOPED_TRACE(testing::Message() << failingCalls << " failures from call " << first);
            const test::TempDir folder, snapshot;
            put(folder.path(), oldFiles);
            bool armed = false;
            int calls = 0;
            auto storage = open(folder.path(), [&](auto, auto&) {
                // The count is compared before its increment on the left and after it on the
                // right. With first 3 and failingCalls 2, calls 3 and 4 fail and call 5 passes.
                // Calls made while opening are not counted, as armed is tested first.
                return diskFullIf(armed && calls++ >= first && calls <= first + failingCalls);
            });
            armed = true;
            stage(*storage, oldFiles, newFiles);
            // Success must mean that the failure was never reached: at most calls 0 to first - 1
            // were made, so calls is no larger than first. That ends the inner loop, as a later
            // first would not be reached either.
            if (storage->flush()) {
                EXPECT_LE(calls, first) << "a failure went unreported";
                EXPECT_EQ(filesIn(folder.path()), newFiles);
                break;
            }
            // The open storage still holds the lock of its folder, so the next start is tried on a
            // copy, taken as a crash would leave it.
            fs::copy(folder.path(), snapshot.path(), fs::copy_options::recursive);
            EXPECT_THAT(filesAtNextStart(snapshot.path()), AnyOf(oldFiles, newFiles));

            armed = false;
            // While a failed batch is unsaved, write answers false but still takes the bytes: the
            // flush after it saves the failed batch and this change together.
            EXPECT_FALSE(storage->write("saves/main", bytes("newest")));
            EXPECT_TRUE(storage->flush());
            Files expected = newFiles;
            expected["saves/main"] = "newest";
            EXPECT_EQ(filesIn(folder.path()), expected);
        }
    }
}

TEST(DiskStorage, SyncsInAnOrderThatSurvivesAPowerCut) {
    const test::TempDir folder;
    std::vector<std::string> calls;
    auto storage = open(folder.path() / "data", [&](std::string_view name, const fs::path& path) {
        if (name != "create")
            calls.push_back(std::string(name) + ' ' + path.filename().string());
        return std::error_code();
    });
    calls.clear();
    storage->write("saves/a", bytes("a"));
    storage->flush();
    // The journal's record is synced before any file changes, and its name with the first; the files wait for a
    // checkpoint, here the end of the game.
    EXPECT_THAT(calls, testing::ElementsAre("write .tarn-new-a", "write .tarn-new-a", "append .commit", "sync .commit",
                                            "sync data", "rename a", "rename a"));
    calls.clear();
    storage->write("saves/a", bytes("b"));
    storage->flush();
    // The journal's name reached the disk with the first batch, so "sync data" is missing here.
    // Each file appears twice, once in its place and once as its copy in the generation.
    EXPECT_THAT(calls, testing::ElementsAre("write .tarn-new-a", "write .tarn-new-a", "append .commit", "sync .commit",
                                            "rename a", "rename a"));
    calls.clear();
    // Closing makes the checkpoint. The files are synced before the folders that hold their names,
    // and the journal goes last: removed sooner, it could not replay files that a power cut had
    // taken.
    storage.reset();
    EXPECT_THAT(calls, testing::ElementsAre("sync a", "sync a", "sync data", "sync saves", "sync .generation",
                                            "sync saves", "remove .commit"));
}

TEST(DiskStorage, AFullDiskIsToldOnceAndTheWriterThreadTriesAgainByItself) {
    const test::TempDir folder;
    put(folder.path(), oldFiles);
    std::atomic<bool> full = true;
    std::promise<void> committed;
    std::once_flag once;
    auto storage = open(folder.path(), [&](std::string_view name, const fs::path&) {
        // A rename with room on the disk shows that the writes before it went through. More than
        // one rename follows, and a promise that is set twice throws, so call_once guards it.
        if (name == "rename" && !full)
            std::call_once(once, [&] { committed.set_value(); });
        return diskFullIf(full && name == "write");
    });

    stage(*storage, oldFiles, newFiles);
    EXPECT_FALSE(storage->flush());
    EXPECT_THAT(storage->takeFailure(),
                testing::Optional(testing::Field(&rt::SaveFailure::problem, rt::SaveProblem::DiskFull)));
    // The second failure has the same cause and is not told again, while reads go on giving the
    // staged bytes that the disk lacks.
    EXPECT_FALSE(storage->flush());
    EXPECT_EQ(storage->takeFailure(), std::nullopt);
    EXPECT_EQ(filesIn(folder.path()), oldFiles);
    EXPECT_EQ(storage->read("top"), bytes("new top"));

    full = false;
    storage->commit();
    // Waits for the writer thread alone; the flush comes only after it, so it cannot be what set
    // the writing going again.
    committed.get_future().wait();
    EXPECT_TRUE(storage->flush());
    EXPECT_EQ(filesIn(folder.path()), newFiles);

    // The save in between makes the next failure news again. write still answers true, since no
    // failed batch is pending at that moment.
    full = true;
    EXPECT_TRUE(storage->write("top", bytes("again")));
    EXPECT_FALSE(storage->flush());
    EXPECT_TRUE(storage->takeFailure());
}

// What a player's folder does to the game, and how to undo it.
struct Obstacle {
    rt::SaveProblem problem;
    std::function<void(const fs::path& saves)> place;
    std::function<void(const fs::path& saves)> clear;
};

TEST(DiskStorage, ASaveThatFailsNamesTheReasonAndWorksOnceItIsGone) {
    const Obstacle obstacles[] = {
        // The kernel's own full device stands in for a full disk.
        {rt::SaveProblem::DiskFull, [](auto& saves) { fs::create_symlink("/dev/full", saves / ".tarn-new-main"); },
         [](auto& saves) { fs::remove(saves / ".tarn-new-main"); }},
        // Root writes through any mode, but not into the kernel's folders.
        {rt::SaveProblem::NoPermission,
         [](auto& saves) {
             // The folder is set aside and a link to a kernel folder takes its name, where even
             // root cannot create files.
             if (geteuid() == 0) {
                 fs::rename(saves, saves.string() + ".away");
                 fs::create_directory_symlink("/sys/kernel", saves);
             } else {
                 fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec);
             }
         },
         [](auto& saves) {
             if (geteuid() == 0) {
                 fs::remove(saves);
                 fs::rename(saves.string() + ".away", saves);
             } else {
                 fs::permissions(saves, fs::perms::owner_all);
             }
         }},
        {rt::SaveProblem::InTheWay, [](auto& saves) { fs::create_directories(saves / "main/inside"); },
         [](auto& saves) { fs::remove_all(saves / "main"); }},
    };
    for (const auto& [problem, place, clear] : obstacles) {
        const test::TempDir folder;
        const fs::path saves = folder.path() / "saves";
        put(folder.path(), oldFiles);
        // One obstacle makes a folder called main, which needs the name free.
        fs::remove(saves / "main");
        auto storage = open(folder.path());
        // Placed after the opening, so that the start succeeds and the save is what fails.
        place(saves);
        storage->write("saves/main", bytes("new main"));
        EXPECT_FALSE(storage->flush());
        EXPECT_THAT(storage->takeFailure(), testing::Optional(testing::Field(&rt::SaveFailure::problem, problem)));
        clear(saves);
        storage->commit();
        EXPECT_TRUE(storage->flush());
        EXPECT_EQ(storage->takeFailure(), std::nullopt);
        EXPECT_EQ(rt::textOf(*rt::readFile(saves / "main")), "new main");
    }
}

TEST(DiskStorage, AFileWhereAFolderGoesIsInTheWay) {
    const test::TempDir folder;
    auto storage = open(folder.path());
    put(folder.path(), {{"saves", "a file"}});
    storage->write("saves/main", bytes("new main"));
    EXPECT_FALSE(storage->flush());
    EXPECT_THAT(storage->takeFailure(),
                testing::Optional(testing::Field(&rt::SaveFailure::problem, rt::SaveProblem::InTheWay)));
}

TEST(DiskStorage, FramesGoOnWhileTheWriterThreadIsStuckAndTheirBatchesMerge) {
    const test::TempDir folder;
    std::promise<void> stuck, released;
    int writes = 0;
    auto storage = open(folder.path(), [&](std::string_view name, const fs::path& path) {
        // A file and its copy share the temporary name, so the path tells them apart and writes
        // counts the file alone.
        const bool isCopy = path.string().find(rt::BatchWriter::generationFolder) != std::string::npos;
        // The increment comes last in the condition, so calls for other files leave the count
        // alone. Only the first write of count waits here, holding the writer thread in the middle
        // of its first batch.
        if (name == "write" && path.filename() == ".tarn-new-count" && !isCopy && writes++ == 0) {
            stuck.set_value();
            released.get_future().wait();
        }
        return std::error_code();
    });
    storage->write("count", bytes("0"));
    storage->write("once", bytes("once"));
    storage->commit();
    stuck.get_future().wait();

    EXPECT_EQ(storage->read("once"), bytes("once"));
    EXPECT_TRUE(storage->remove("once"));
    for (const char* count : {"1", "2", "3"}) {
        storage->write("count", bytes(count));
        storage->commit();
        EXPECT_EQ(storage->read("count"), bytes(count));
        EXPECT_FALSE(storage->exists("once"));
    }
    released.set_value();
    storage.reset();
    EXPECT_EQ(filesIn(folder.path()), (Files{{"count", "3"}}));
    // The batch with 0 was under way; 1, 2 and 3 merged into one behind it, so count is written
    // twice and not four times.
    EXPECT_EQ(writes, 2);
}

// What happens to a folder while the game runs, beside it.
struct Mishap {
    const char* name;
    std::function<void(const fs::path& folder)> befall;
};

TEST(DiskStorage, AFolderWhoseFilesWentAwayOrWereReplacedIsWrittenAgainWhole) {
    const auto replaceTop = [](auto& folder) { put(folder, {{"top", "foreign"}}); };
    const Mishap mishaps[] = {
        {"the folder deleted", [](auto& folder) { fs::remove_all(folder); }},
        {"a file deleted", [](auto& folder) { fs::remove(folder / "top"); }},
        {"a file replaced", replaceTop},
        {"the copies deleted", [](auto& folder) { fs::remove_all(folder / rt::BatchWriter::generationFolder); }},
    };
    for (const auto& [name, befall] : mishaps) {
        SCOPED_TRACE(name);
        const test::TempDir folder;
        put(folder.path(), oldFiles);
        auto storage = open(folder.path());
        // What the game holds: a file that it read, and one that it wrote.
        ASSERT_EQ(storage->read("top"), bytes("old top"));
        storage->write("fresh/deep/unit", bytes("new unit"));
        ASSERT_TRUE(storage->flush());
        befall(folder.path());
        // The second batch touches saves/main alone, yet the rest must come back too, even top,
        // which the game only read.
        storage->write("saves/main", bytes("later main"));
        ASSERT_TRUE(storage->flush());
        storage.reset();
        const Files whole{{"fresh/deep/unit", "new unit"}, {"saves/main", "later main"}, {"top", "old top"}};
        // saves/gone was neither read nor written through the storage, so the folder may or may
        // not hold it. The copies must be exactly the three files that the game held.
        EXPECT_THAT(filesIn(folder.path()), testing::IsSupersetOf(whole));
        EXPECT_EQ(filesIn(folder.path() / rt::BatchWriter::generationFolder), whole);
    }
}

TEST(DiskStorage, AFileThatHoldsItsBytesAlreadyIsNotWrittenAgain) {
    const test::TempDir folder;
    put(folder.path(), oldFiles);
    std::vector<std::string> written;
    auto storage = open(folder.path(), [&](std::string_view name, const fs::path& path) {
        if (name == "write")
            written.push_back(path.filename());
        return std::error_code();
    });
    ASSERT_EQ(storage->read("top"), bytes("old top"));
    storage->write("top", bytes("old top"));
    storage->write("saves/main", bytes("new main"));
    ASSERT_TRUE(storage->flush());
    storage->write("saves/main", bytes("new main"));
    ASSERT_TRUE(storage->flush());
    // Both writes belong to the first flush, the file and its copy. Neither top, whose bytes were
    // known from the read, nor the repeated save reaches the disk.
    EXPECT_THAT(written, testing::ElementsAre(".tarn-new-main", ".tarn-new-main"));
}

// A disk on which each sync waits until it is let go, as a drive that hangs.
class Hang {
public:
    // The hook keeps a pointer to this object, so a Hang must be declared before the storage that
    // uses it.
    HookedDisk::Hook hook() {
        return [this](std::string_view name, auto&) {
            if (name == "sync" && m_armed)
                m_released.wait();
            return std::error_code();
        };
    }
    void arm() { m_armed = true; }
    void release() { m_release.set_value(); }

private:
    std::atomic<bool> m_armed = false;
    std::promise<void> m_release;
    // Made from m_release, so it has to stay below it: members are initialised in the order of
    // their declaration.
    std::shared_future<void> m_released = m_release.get_future().share();
};

constexpr rt::DiskStorage::Patience impatient{.slow = std::chrono::milliseconds(20),
                                              .ending = std::chrono::milliseconds(50)};

std::optional<rt::SaveProblem> nextProblem(rt::Storage& storage) {
    const auto failure = storage.takeFailure();
    return failure ? std::optional(failure->problem) : std::nullopt;
}

TEST(DiskStorage, ADiskThatDoesNotAnswerIsToldAndHoldsUpNoFlush) {
    const test::TempDir folder, elsewhere;
    Hang hang;
    auto storage = open(folder.path(), hang.hook());
    storage->setPatience(impatient);
    // The note goes to a shared folder, where a link may wait for it.
    const fs::path note = rt::DiskStorage::unsavedNote(fs::canonical(folder.path()));
    put(elsewhere.path(), {{"victim", "kept"}});
    fs::create_symlink(elsewhere.path() / "victim", note);
    hang.arm();
    storage->write("saves/main", bytes("new main"));
    storage->commit();
    // The sync does not return, so the flush has to give up by itself. Whatever it leaves as a
    // note must not go through the link, or the file called victim would change.
    EXPECT_FALSE(storage->flush());
    EXPECT_EQ(filesIn(elsewhere.path())["victim"], "kept");
    fs::remove(note);
    std::optional<rt::SaveProblem> told;
    while (!told)
        told = nextProblem(*storage);
    EXPECT_EQ(told, rt::SaveProblem::NoAnswer);
    EXPECT_EQ(nextProblem(*storage), std::nullopt) << "told twice";
    EXPECT_EQ(storage->read("saves/main"), bytes("new main"));

    // Once the disk answers, the batch is written, and the next start has nothing to say. Until the writer has
    // taken note, a flush still finds the batch overdue.
    hang.release();
    while (!storage->flush()) {
    }
    storage.reset();
    EXPECT_EQ(filesIn(folder.path())["saves/main"], "new main");
    EXPECT_EQ(nextProblem(*open(folder.path())), std::nullopt);
}

// Runs in the child process of EXPECT_EXIT. The first save is done before the disk hangs; the
// second is stuck when the storage closes. Closing is expected to end the process with
// EXIT_FAILURE, so reaching the exit with 0 fails the test.
[[noreturn]] void endOnAHangingDisk(const fs::path& folder) {
    Hang hang;
    auto storage = open(folder, hang.hook());
    storage->setPatience(impatient);
    storage->write("saves/main", bytes("old main"));
    storage->flush();
    hang.arm();
    storage->write("saves/main", bytes("new main"));
    storage.reset();
    std::_Exit(0);
}

TEST(DiskStorage, AGameThatEndsOnADiskThatDoesNotAnswerEndsAnywayAndTheNextStartSaysSo) {
    const test::TempDir folder;
    EXPECT_EXIT(endOnAHangingDisk(folder.path()), testing::ExitedWithCode(EXIT_FAILURE), "does not answer");
    auto storage = open(folder.path());
    EXPECT_EQ(nextProblem(*storage), rt::SaveProblem::LostAtEnd);
    // At most the batch that the disk held up is lost; here its record got as far as the journal.
    EXPECT_THAT(storage->read("saves/main"), AnyOf(bytes("old main"), bytes("new main")));
    // The loss is told at one start only, so the next one must be silent. The close comes first
    // because the folder has one owner at a time.
    storage.reset();
    EXPECT_EQ(nextProblem(*open(folder.path())), std::nullopt) << "said at every start";
}

TEST(DiskStorage, AJournalThatAKillCutInItsFirstRecordChangesNothing) {
    // An empty journal, then a first record cut after one byte and after a few: a batch that was
    // never whole, so the old files stand.
    for (const char* journal : {"", "R", "R 40 00"}) {
        SCOPED_TRACE(journal);
        const test::TempDir folder;
        put(folder.path(), oldFiles);
        put(folder.path(), {{".commit", journal}});
        testing::internal::CaptureStderr();
        EXPECT_EQ(filesAtNextStart(folder.path()), oldFiles);
        // Not damage, but the end of a kill in the middle of a batch.
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("marker")));
        // filesIn leaves out a file that begins with "R ", as the third journal does, so its
        // removal needs a check of its own.
        EXPECT_FALSE(fs::exists(folder.path() / ".commit"));
    }
}

TEST(DiskStorage, ADamagedMarkerIsNotReplayed) {
    // An empty marker, one without its end line, one with that line cut, one whose path leaves the
    // folder and one with an unknown sign.
    for (const char* marker : {"", "+top\n", "+top\nen", "+top\n-../outside\nend\n", "?top\nend\n"}) {
        const test::TempDir folder;
        put(folder.path(),
            {{"data/top", "old"}, {"data/.tarn-new-top", "ne"}, {"data/.commit", marker}, {"outside", "x"}});
        open(folder.path() / "data");
        // Had a marker been replayed, top would hold the half file "ne" or outside would be gone.
        // The leftovers must be cleared away as well, since the comparison covers them.
        EXPECT_EQ(filesIn(folder.path()), (Files{{"data/top", "old"}, {"outside", "x"}})) << marker;
    }
}

TEST(DiskStorage, RefusesASecondCopyAndAFolderThatCannotBeWritten) {
    const test::TempDir folder;
    auto first = rt::DiskStorage::open(folder.path());
    ASSERT_TRUE(first.storage);
    EXPECT_THAT(rt::DiskStorage::open(folder.path()).refusal->what(), HasSubstr("another copy"));

    first.storage->write("file", bytes("saved at exit"));
    first.storage.reset();
    EXPECT_EQ(rt::DiskStorage::open(folder.path()).storage->read("file"), bytes("saved at exit"));
    EXPECT_THAT(rt::DiskStorage::open(folder.path() / "file/data").refusal->what(), HasSubstr("cannot write"));
}

TEST(DiskStorage, ASaveThatCouldNotBeReadIsNeverReplaced) {
    const test::TempDir folder;
    put(folder.path(), oldFiles);
    auto storage = open(folder.path());
    // A file that is not there is no failed read, so it may be written later on; saves/main, which
    // exists but cannot be read, may not.
    EXPECT_FALSE(storage->read("absent"));

    // Not even root can open this file for reading.
    const auto save = folder.path() / "saves/main";
    std::filesystem::rename(save, folder.path() / "away");
    std::filesystem::create_symlink("/proc/sys/vm/drop_caches", save);
    const bool wasRead = storage->read("saves/main").has_value();
    std::filesystem::rename(folder.path() / "away", save);
    ASSERT_FALSE(wasRead);

    storage->write("absent", bytes("new"));
    EXPECT_TRUE(storage->flush());
    storage->write("saves/main", bytes("a new game"));
    // top was never at fault, but it shares the batch with the blocked file, and a batch is saved
    // whole or not at all.
    storage->write("top", bytes("a new game"));
    EXPECT_FALSE(storage->flush());
    EXPECT_TRUE(storage->takeFailure());
    storage.reset();
    EXPECT_EQ(open(folder.path())->read("saves/main"), bytes("old main"));
    EXPECT_EQ(open(folder.path())->read("top"), bytes("old top"));
}

// Refuses to read one path, as a folder of mode 000 does to anyone but root.
class UnreadableDisk final : public rt::FileSystem {
public:
    explicit UnreadableDisk(Path unreadable) : m_unreadable(std::move(unreadable)) {}

    // An exact match of the path, so the test builds it from the canonical root. An empty path
    // refuses nothing, which the cases with a real obstacle use.
    std::error_code readable(const Path& path) override {
        return path == m_unreadable ? std::make_error_code(std::errc::permission_denied) : FileSystem::readable(path);
    }

private:
    Path m_unreadable;
};

// A part of the folder that cannot be read looks like no save at all, and a new game would replace the player's.
TEST(DiskStorage, APartThatCannotBeReadRefusesTheStartAndLeavesEveryCopy) {
    const struct {
        std::string_view what;
        std::string_view path;
        std::function<void(const fs::path& path)> makeUnreadable;
        bool injected;
    } cases[] = {
        {"a folder no one may list", "saves", [](auto&) {}, true},
        {"a link to a drive that is not there", "saves",
         [](auto& path) { fs::rename(path, path.string() + ".away"), fs::create_symlink("/nowhere/drive", path); },
         false},
        // Not even root can open this file for reading.
        {"a file no one may read", "saves/main",
         [](auto& path) {
             fs::rename(path, path.string() + ".away"), fs::create_symlink("/proc/sys/vm/drop_caches", path);
         },
         false},
    };
    for (const auto& [what, path, makeUnreadable, injected] : cases) {
        SCOPED_TRACE(what);
        const test::TempDir folder;
        const fs::path root = fs::canonical(folder.path());
        // A first start and its close leave a full set of copies, which the refused start must not
        // touch.
        stage(*open(root), {}, oldFiles);
        const Files copies = filesIn(root / rt::BatchWriter::generationFolder);
        makeUnreadable(root / path);

        const auto [storage, refusal] =
            rt::DiskStorage::open(root, std::make_unique<UnreadableDisk>(injected ? root / path : fs::path()));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->reason(), rt::StartRefusal::Reason::Unreadable);
        EXPECT_EQ(refusal->folder(), root / path);
        EXPECT_THAT(refusal->what(), HasSubstr("cannot read"));
        EXPECT_EQ(filesIn(root / rt::BatchWriter::generationFolder), copies);
    }
}

// Each is what a sync tool or a hand might leave there.
TEST(DiskStorage, WhatStandsInTheStoragesOwnPlaceIsKeptAsideAndSavingWorks) {
    const struct {
        std::string_view name;
        std::function<void(const fs::path& path)> putInTheWay;
    } cases[] = {
        {".generation", [](auto& path) { std::ofstream(path) << "a file"; }},
        {".commit", [](auto& path) { fs::create_directories(path / "a folder"); }},
        {".lock", [](auto& path) { fs::create_directories(path / "a folder"); }},
    };
    for (const auto& [name, putInTheWay] : cases) {
        SCOPED_TRACE(name);
        const test::TempDir folder;
        put(folder.path(), oldFiles);
        putInTheWay(folder.path() / name);
        {
            auto storage = open(folder.path());
            ASSERT_TRUE(storage);
            storage->write("saves/main", bytes("new main"));
            EXPECT_TRUE(storage->flush());
        }
        EXPECT_TRUE(fs::exists(folder.path() / fmt::format("{}.damaged1", name)));
        EXPECT_EQ(rt::textOf(*rt::readFile(folder.path() / rt::BatchWriter::generationFolder / "saves/main")),
                  "new main");
        EXPECT_EQ(open(folder.path())->read("saves/main"), bytes("new main"));
    }

    // One that cannot be moved is named, so that the player can.
    const test::TempDir folder;
    fs::create_directories(folder.path() / ".commit");
    const auto [storage, refusal] = rt::DiskStorage::open(
        folder.path(), std::make_unique<HookedDisk>([](auto call, auto&) {
            // With all renames refused, the folder called .commit cannot be moved aside, so the
            // start itself is refused and names it.
            return call == "rename" ? std::make_error_code(std::errc::permission_denied) : std::error_code();
        }));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason(), rt::StartRefusal::Reason::InTheWay);
    EXPECT_EQ(refusal->folder(), fs::canonical(folder.path()) / ".commit");
}

TEST(DiskStorage, PathsStayInsideTheFolder) {
    const test::TempDir folder;
    put(folder.path(), {{"secret", "x"}, {"data/a/file", "y"}});
    auto storage = open(folder.path() / "data");
    const rt::FolderAssets assets(folder.path() / "data");
    const std::string absolute = folder.path() / "secret";
    // Climbing out, climbing out through a folder that exists, absolute, empty, ending in a slash,
    // with a doubled slash, the storage's own file, and with a line break. The list is one of
    // character pointers, hence c_str().
    for (const std::string path :
         {"../secret", "a/../../secret", absolute.c_str(), "", "a/", "a//file", ".lock", "a\n-b"}) {
        EXPECT_FALSE(storage->write(path, bytes("z")) || storage->remove(path) || storage->read(path)) << path;
        EXPECT_FALSE(assets.exists(path) || assets.read(path)) << path;
    }
    EXPECT_EQ(assets.read("a/file"), bytes("y"));
    EXPECT_FALSE(assets.read("a"));
}

TEST(Settings, KeepTheirTypesAndBytesAcrossARestart) {
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after 3 bytes. The 12 are quote, backslash, line break, zero, 0xff, space and two Korean
    // letters of 3 bytes each.
    const std::string awkward("\"\\\n\0\xff 한글", 12);
    rt::MemoryStorage storage;
    rt::Settings before(storage);
    before.setString("text", awkward);
    before.setBool("flag", false);
    before.setInt("number", INT32_MIN);
    before.setBlob("blob", {0, 255, 7});
    before.setInt("removed", 1);
    before.remove("removed");

    // A second object on the same storage stands for the restart. The first is still alive, so
    // each change must have reached the storage without waiting for its end.
    const rt::Settings after(storage);
    EXPECT_EQ(after.getString("text"), awkward);
    EXPECT_FALSE(after.getBool("flag", true));
    EXPECT_EQ(after.getInt("number"), INT32_MIN);
    EXPECT_EQ(after.getBlob("blob"), (rt::Bytes{0, 255, 7}));
    EXPECT_FALSE(after.contains("removed"));
    EXPECT_EQ(after.getString("number", "fallback"), "fallback");
}

TEST(Settings, ADamagedFileFallsBackToItsLastGenerationOrElseToDefaults) {
    // Empty, cut inside a name, an array instead of an object, text after the end, a blob byte of
    // 256 where 255 is the largest, and brackets nested 5000 deep.
    for (const std::string& damaged : std::vector<std::string>{"", R"({"A": 1, "B)", "[1]", R"({"A": 1} x)",
                                                               R"({"A": 1, "B": [256]})", std::string(5000, '[')}) {
        SCOPED_TRACE(damaged);
        rt::MemoryStorage storage;
        rt::Settings(storage).setInt("A", 7);
        storage.damage(rt::Settings::fileName, bytes(damaged));
        rt::Settings restored(storage);
        // 7 can only come from the copies: the damaged texts that hold an A say 1, and the default
        // is 5.
        EXPECT_EQ(restored.getInt("A", 5), 7);
        const rt::Fallback fallback = restored.takeStartFallback();
        EXPECT_TRUE(fallback.restored);
        ASSERT_EQ(fallback.damaged.size(), 1u);
        EXPECT_EQ(storage.read(fallback.damaged[0].keptAs), bytes(damaged));

        rt::MemoryStorage fresh;
        // Here the damaged bytes are the first the storage ever sees, so there is no sound copy to
        // return to.
        fresh.write(rt::Settings::fileName, bytes(damaged));
        rt::Settings defaults(fresh);
        EXPECT_EQ(defaults.getInt("A", 5), 5);
        EXPECT_FALSE(defaults.takeStartFallback().restored);
        EXPECT_EQ(fresh.read("settings.json.damaged1"), bytes(damaged));
        EXPECT_NE(fresh.read(rt::Settings::fileName), bytes(damaged));
    }
}

// Of the two files in "saves/", one that begins with "ok" is sound.
const rt::FileCheck okFiles{
    .claims = [](std::string_view path) { return path == "saves/main" || path == "saves/unit"; },
    .isSound = [](std::string_view, rt::ByteView file) { return rt::textOf(file).starts_with("ok"); }};
// okFiles does not claim top, so its text need not begin with "ok". The final number tells which
// of the two batches a file came from.
const Files goodFiles{{"saves/main", "ok main 1"}, {"saves/unit", "ok unit 1"}, {"top", "top 1"}};
const Files laterGoodFiles{{"saves/main", "ok main 2"}, {"saves/unit", "ok unit 2"}, {"top", "top 2"}};

TEST(DiskStorage, DamageFromOutsideBringsBackTheWholeLastGeneration) {
    const struct {
        std::string_view what;
        // The flipped byte turns "ok unit 2" into "Xk unit 2" and the cut leaves "o", so both fail
        // the check on the first two letters.
        std::function<void(const fs::path& file)> damage;
        bool keepsCopy;
    } cases[] = {
        {"a flipped byte", [](auto& file) { std::fstream(file, std::ios::in | std::ios::out) << 'X'; }, true},
        {"a cut", [](auto& file) { fs::resize_file(file, 1); }, true},
        {"an empty file", [](auto& file) { fs::resize_file(file, 0); }, true},
        {"a deletion", [](auto& file) { fs::remove(file); }, false},
        {"a folder in its place", [](auto& file) { fs::remove(file), fs::create_directories(file / "x"); }, true},
    };
    for (const auto& [what, damage, keepsCopy] : cases) {
        SCOPED_TRACE(what);
        const test::TempDir folder;
        {
            // Two batches, the second saved by closing, so that the copies to return to are those
            // of the second.
            auto storage = open(folder.path());
            stage(*storage, {}, goodFiles);
            storage->flush();
            stage(*storage, {}, laterGoodFiles);
        }
        damage(folder.path() / "saves/unit");

        auto storage = open(folder.path());
        const rt::Fallback fallback = storage->fallBack(okFiles);
        EXPECT_TRUE(fallback.restored);
        EXPECT_LT(fallback.age, std::chrono::seconds(60));
        ASSERT_EQ(fallback.damaged.size(), 1u);
        EXPECT_EQ(fallback.damaged[0].path, "saves/unit");
        EXPECT_EQ(fallback.damaged[0].keptAs, keepsCopy ? "saves/unit.damaged1" : "");
        EXPECT_EQ(storage->read("saves/unit"), bytes("ok unit 2"));
        EXPECT_EQ(storage->read("saves/main"), bytes("ok main 2"));
        EXPECT_TRUE(storage->write("saves/unit", bytes("ok unit 3")));
        EXPECT_TRUE(storage->flush()) << "the file that was found unreadable still blocks saving";
        EXPECT_FALSE(storage->fallBack(okFiles).foundDamage());
    }
}

TEST(DiskStorage, WithoutASoundGenerationTheDamagedFilesStayAndOneCopyIsKept) {
    const test::TempDir folder;
    put(folder.path(), {{"saves/main", "ok main"}, {"saves/unit", "damaged"}});
    // The second start meets the same damaged bytes and must not add a saves/unit.damaged2 beside
    // the first.
    for (int start = 0; start < 2; ++start) {
        const rt::Fallback fallback = open(folder.path())->fallBack(okFiles);
        EXPECT_FALSE(fallback.restored);
        ASSERT_EQ(fallback.damaged.size(), 1u);
        EXPECT_EQ(fallback.damaged[0].keptAs, "saves/unit.damaged1");
    }
    EXPECT_EQ(filesIn(folder.path()),
              (Files{{"saves/main", "ok main"}, {"saves/unit", "damaged"}, {"saves/unit.damaged1", "damaged"}}));

    // A folder from before the generations has its copies made at the first start that finds it sound.
    put(folder.path(), {{"saves/unit", "ok unit"}});
    EXPECT_FALSE(open(folder.path())->fallBack(okFiles).foundDamage());
    // saves/main returns only if the start just above made copies, for none existed before it.
    fs::remove(folder.path() / "saves/main");
    EXPECT_EQ(open(folder.path())->fallBack(okFiles).damaged.size(), 1u);
    EXPECT_EQ(rt::textOf(*rt::readFile(folder.path() / "saves/main")), "ok main");
}

// A folder that looks empty may be one that cannot be listed, or a sync tool that has not finished: the copies
// are the only state left, so they come back rather than go.
TEST(DiskStorage, ASetWhoseFilesAreAllGoneComesBackFromItsCopies) {
    const test::TempDir folder;
    {
        auto storage = open(folder.path());
        stage(*storage, {}, goodFiles);
    }
    fs::remove_all(folder.path() / "saves");
    auto storage = open(folder.path());
    const rt::Fallback fallback = storage->fallBack(okFiles);
    EXPECT_TRUE(fallback.restored);
    EXPECT_EQ(fallback.damaged.size(), 2u);
    EXPECT_EQ(storage->read("saves/unit"), bytes("ok unit 1"));
    EXPECT_EQ(storage->read("saves/main"), bytes("ok main 1"));
}

TEST(DiskStorage, AKillDuringAFallbackLeavesItToTheNextStart) {
    bool killed = true;
    for (int call = 0; killed; ++call) {
        const test::TempDir folder;
        {
            auto storage = open(folder.path());
            stage(*storage, {}, goodFiles);
        }
        fs::resize_file(folder.path() / "saves/main", 1);
        killed = isKilledAtCall(call, folder.path(), [](rt::Storage& storage) { storage.fallBack(okFiles); });
        open(folder.path())->fallBack(okFiles);
        Files files = filesIn(folder.path());
        // Taking the kept copy out checks that it exists. A second one, such as
        // saves/main.damaged2, would stay and spoil the comparison that follows.
        EXPECT_EQ(files.erase("saves/main.damaged1"), 1u) << "killed at call " << call;
        EXPECT_EQ(files, goodFiles) << "killed at call " << call;
    }
}

TEST(MemoryStorage, FallsBackAsTheDiskDoes) {
    rt::MemoryStorage storage;
    // No flush is needed: the memory storage has its copies from the writes alone.
    stage(storage, {}, goodFiles);
    storage.damage("saves/main", bytes("bad"));
    // No bytes stand for a deleted file, which has nothing to keep, so its keptAs is empty.
    storage.damage("saves/unit", std::nullopt);
    const rt::Fallback fallback = storage.fallBack(okFiles);
    EXPECT_TRUE(fallback.restored);
    ASSERT_EQ(fallback.damaged.size(), 2u);
    EXPECT_EQ(storage.read(fallback.damaged[0].keptAs), bytes("bad"));
    EXPECT_EQ(fallback.damaged[1].keptAs, "");
    EXPECT_EQ(storage.read("saves/unit"), bytes("ok unit 1"));
}

} // namespace
