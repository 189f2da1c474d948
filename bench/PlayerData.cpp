#include "Game/data/DefenceForce.h"
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "bench/Figure.h"
#include "engine/core/VXFile.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"
#include "tests/support/TestGraphics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

// A player who has every unit, a busy floor and a long way behind.
UserDataManagerBase& startVeteran() {
    constexpr int zombieCount = 30;
    constexpr int ten = 10;
    constexpr int goldDigits = 15;
    tables().loadExcelData();
    UserDataManagerBase& user = userData();
    user.init();
    user.set(UserStat::BestStage, lastStageIndex);
    user.addGold(VXInteger(ten) ^ goldDigits);
    for (const auto& unit : user.m_units)
        unit->addCopy();
    for (int zombie = 0; zombie < zombieCount; ++zombie)
        user.m_zombieLab->addZombie({}, zombie % ZombieLabInfo::summonLevel);
    return user;
}

void changeEveryFile(UserDataManagerBase& user) {
    user.addGold(1);
    user.m_units.front()->add(UnitStat::Copies, 1);
    user.m_battleResearch.back().add(ResearchStat::Level, 1);
    ++user.m_squads.front()->m_openTime.low;
    ++user.m_recruit->m_refillStamp.low;
    ++user.m_zombieLab->m_fullAutoRemaining;
    ++user.m_normalBattle->m_slotVariant.front();
}

void writeAndSync(const std::filesystem::path& path, const rt::Bytes& bytes) {
    const rt::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (::write(file.get(), bytes.data(), bytes.size()) < 0 || ::fsync(file.get()) != 0)
        std::perror(path.c_str());
}

using FileCopies = std::vector<std::pair<std::filesystem::path, rt::Bytes>>;

// The bytes of each saved file, and where a copy of it goes in the other folder.
FileCopies copiesOfSaves(const std::filesystem::path& data, const std::filesystem::path& copies) {
    FileCopies files;
    for (const auto& entry : std::filesystem::directory_iterator(data / VXFile::downloadFolder)) {
        const std::filesystem::path name = entry.path().filename();
        files.emplace_back(copies / name, VXFile::readFromDownloadFolder(name.string()).value());
    }
    return files;
}

// A full save of a veteran, beside writing and syncing the same bytes in place.
struct Saves {
    Saves() {
        user.save();
        disk->flush();
        files = copiesOfSaves(data.path(), plain.path());
    }

    // The frame thread's part; `waitForDisk` adds the writer's, until the bytes are on the disk.
    bench::Loop save(bool waitForDisk) {
        return [this, waitForDisk](benchmark::State& state) {
            for (auto _ : state) {
                changeEveryFile(user);
                user.save();
                disk->commit();
                if (waitForDisk)
                    disk->flush();
            }
        };
    }

    bench::Loop writeInPlace() const {
        return [this](benchmark::State& state) {
            for (auto _ : state) {
                for (const auto& [path, bytes] : files)
                    writeAndSync(path, bytes);
            }
        };
    }

    std::string describe(bool waitForDisk) {
        constexpr double microsecondsPerSecond = 1e6;
        const double seconds = bench::secondsPerIteration(save(waitForDisk), bench::Timer::Wall);
        return fmt::format("{} files in {:.0f} µs", files.size(), seconds * microsecondsPerSecond);
    }

    const test::TempDir data;
    const test::TempDir plain;
    const std::unique_ptr<rt::DiskStorage> disk = rt::DiskStorage::open(data.path()).storage;
    const test::TestGraphics game{test::Content::RealPack};
    // The veteran is made on the disk, as a player's game is.
    rt::Storage* const storage = rt::services().storage = disk.get();
    UserDataManagerBase& user = startVeteran();
    FileCopies files;
};

bench::Result measureSave() {
    Saves saves;
    return {bench::timeRatio(saves.save(false), saves.writeInPlace(), bench::Timer::Wall), saves.describe(false)};
}

bench::Result measureFlush() {
    Saves saves;
    return {bench::timeRatio(saves.save(true), saves.writeInPlace(), bench::Timer::Wall), saves.describe(true)};
}

// Twelve hours carry the army through eight chapters. The first sum of a run has to load them; later ones do not.
bench::Result measureOffline() {
    constexpr int loads = 10;
    test::TestGraphics game(test::Content::RealPack);
    UserDataManagerBase& user = startVeteran();
    game.clock.advance(12h);

    const auto firstSum = [&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            tables().loadExcelData();
            state.ResumeTiming();
            user.checkOffLine(true);
        }
    };
    const auto laterSum = [&](benchmark::State& state) {
        for (auto _ : state)
            user.checkOffLine(true);
    };
    const auto loadChapter = [](benchmark::State& state) {
        for (auto _ : state) {
            for (int load = 0; load < loads; ++load)
                benchmark::DoNotOptimize(VXExcel("chapter0").m_rows);
        }
    };
    return {bench::timeRatio(firstSum, loadChapter),
            fmt::format("{:.3f} once the chapters are known", bench::timeRatio(laterSum, loadChapter))};
}

constexpr std::string_view inPlace = "writing and syncing the same bytes in place";
const bench::Figure saveFigure("save", bench::atMost(0.5), inPlace, measureSave);
const bench::Figure flushFigure("flush", bench::atMost(2), inPlace, measureFlush);
const bench::Figure offlineFigure("offline", bench::atMost(1.0), "reading a chapter table ten times", measureOffline);

} // namespace
