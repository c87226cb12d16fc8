// zarkwell-dev kill-play: the scripted play of `play` killed with SIGKILL again and
// again, each kill followed by a new start of the program over the same storage folder.
// Whatever the player had seen done before a kill must be what the new start reads:
//
//   zarkwell-dev kill-play --kills N [--seed S] [--turns T] [--storage DIR] [--app-dir D]
//
// The play runs in a child process that tells the parent, each time a screen of the
// road is quiet for the fingers, the saved-game document of the state it shows (only
// when it changed). After the kill the next child starts the program, and at its title
// menu tells the document it read from disk. That one is compared with the last state
// shown before the kill:
//   kept  - the same;
//   ahead - one not shown yet (a save made after it, on the way to the next screen);
//   lost  - an older state shown before, or the one the round began with: something the
//           player saw done is gone.
// Odd rounds kill at a chosen moment, just after an action in the shop, the inventory
// or a town (a teleport lands there) has shown its result; even rounds at a random
// moment. The moments come from the seed, so a run repeats its choices (not its timing).
#include "DevCommand.h"
#include "GamePlayer.h"

#include "Game.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "globals/SaveData.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// --- the child's side ---

// One message: a kind letter, the length of its text, the text.
void send(int out, char kind, const std::string& text)
{
    const uint32_t size = static_cast<uint32_t>(text.size());
    std::string frame(1, kind);
    frame.append(reinterpret_cast<const char*>(&size), sizeof size);
    frame += text;
    for (std::size_t at = 0; at < frame.size();) {
        const ssize_t n = ::write(out, frame.data() + at, frame.size() - at);
        if (n <= 0)
            return;
        at += static_cast<std::size_t>(n);
    }
}

// Every element `tag` of a document taken out, with what it holds.
void eraseElements(std::string& text, const std::string& tag)
{
    const std::string start = "<" + tag, close = "</" + tag + ">";
    for (std::size_t at = 0; (at = text.find(start, at)) != std::string::npos;) {
        const char after = text[at + start.size()];
        if (after != '>' && after != '/' && after != ' ') {
            at += start.size();
            continue;
        }
        const std::size_t open = text.find('>', at);
        const std::size_t end = text[open - 1] == '/' ? open + 1 : text.find(close, at) + close.size();
        text.erase(at, end - at);
    }
}

// The document as a start would read it back: 24 o'clock is stored as 0, which reads as
// 1. The items' pictures (texture lists and attached parts) are left out: an item saved
// before it was first drawn (a monster's loot) has none on disk, and the variant drawn
// when the player first sees it reaches the file only with the next save, which is no
// action of the player's.
std::string stateDocument()
{
    std::string text = Game::saveData->buildDocument();
    const std::string late = R"(name="hour" value="24")";
    if (auto at = text.find(late); at != std::string::npos)
        text.replace(at, late.size(), R"(name="hour" value="1")");
    eraseElements(text, "textures");
    eraseElements(text, "attachedItems");
    return text;
}

[[noreturn]] void runChild(int out, dev::GamePlayer::Options options)
{
    std::string last;
    options.onTitle = [out, &last] {
        last = stateDocument();
        send(out, 'R', last);
    };
    bool onRoad = false;
    options.onQuiet = [out, &last, &onRoad](const std::string& screen) {
        // The first quiet screen of the road: the tutorial, when there was one, is over.
        if (!std::exchange(onRoad, true))
            send(out, 'P', "");
        // A battle is kept by its end: what its rounds show is not saved before.
        if (screen == "BattleScreen" || screen == "DungeonScreen")
            return;
        std::string state = stateDocument();
        if (state == last)
            return;
        last = state;
        send(out, 'S', screen + "\n" + state);
    };
    engine::audio::AudioDevice::install(nullptr);
    engine::Random::install(std::make_unique<engine::SeededRandom>(options.seed));
    {
        dev::GamePlayer player(std::move(options));
        player.run();
    }
    ::_exit(0);
}

// --- the parent's side ---

struct Shown {
    std::string screen;
    std::string state;
};

// Reads the child's messages as they come, up to a moment.
class Messages {
public:
    explicit Messages(int in) : _in(in) {}

    // The next message, or false when none came by `until` or the child has gone.
    bool next(char& kind, std::string& text, Clock::time_point until)
    {
        for (;;) {
            if (take(kind, text))
                return true;
            if (_closed)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd fd{_in, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left)) <= 0)
                continue;
            char chunk[65536];
            const ssize_t n = ::read(_in, chunk, sizeof chunk);
            if (n <= 0)
                _closed = true;
            else
                _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    bool take(char& kind, std::string& text)
    {
        uint32_t size = 0;
        if (_buffer.size() < 1 + sizeof size)
            return false;
        std::memcpy(&size, _buffer.data() + 1, sizeof size);
        if (_buffer.size() < 1 + sizeof size + size)
            return false;
        kind = _buffer[0];
        text = _buffer.substr(1 + sizeof size, size);
        _buffer.erase(0, 1 + sizeof size + size);
        return true;
    }

    int _in;
    std::string _buffer;
    bool _closed = false;
};

struct Tally {
    unsigned kills = 0, shown = 0, kept = 0, ahead = 0, lost = 0, faults = 0;
    std::string firstLoss;
};

std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "shown:   ..." + a.substr(from, 160) + "\non disk: ..." + b.substr(from, 160);
}

// The state a new start read, against what the round before it showed; the outcome's word.
const char* compare(const std::string& begun, const std::vector<Shown>& shown, const std::string& read, Tally& tally)
{
    const std::string& last = shown.empty() ? begun : shown.back().state;
    if (read == last) {
        ++tally.kept;
        return "kept";
    }
    bool older = read == begun;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        older = older || shown[i].state == read;
    if (!older) {
        ++tally.ahead;
        return "ahead";
    }
    ++tally.lost;
    if (tally.firstLoss.empty())
        tally.firstLoss = "after " + (shown.empty() ? std::string("the start") : shown.back().screen) + ":\n"
            + firstDifference(last, read);
    return "LOST";
}

const char* const chosenScreens[] = {"ShopScreen", "InventoryScreen", "TownScreen"};

int runKillPlay(const std::vector<std::string>& words)
{
    const dev::DevArgs args(words);
    const int kills = static_cast<int>(std::max(1LL, args.getInt("--kills", 8)));
    dev::GamePlayer::Options base;
    base.seed = static_cast<uint64_t>(args.getInt("--seed", 9));
    base.turns = static_cast<unsigned>(args.getInt("--turns", 400));
    base.appDir = args.get("--app-dir", ZW_APP_DIR);
    base.storageDir = args.get("--storage", (std::filesystem::temp_directory_path() / "zarkwell-dev-kill-play").string());
    base.useConsumables = true;
    std::filesystem::remove_all(base.storageDir);
    std::mt19937 moments(static_cast<uint32_t>(base.seed));

    Tally tally;
    std::string begun;          // what the round before began with
    std::vector<Shown> shown;   // and what it showed
    // One round more than kills: the last one only starts and reads.
    for (int round = 0; round <= kills; ++round) {
        int ends[2];
        if (::pipe(ends) != 0)
            return 2;
        dev::GamePlayer::Options options = base;
        options.seed = base.seed + static_cast<uint64_t>(round);
        options.resume = round > 0;
        if (round == kills)
            options.turns = 0;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0)
            return 2;
        if (child == 0) {
            ::close(ends[0]);
            runChild(ends[1], std::move(options));
        }
        ::close(ends[1]);
        Messages messages(ends[0]);
        char kind = 0;
        std::string text;
        const bool started = messages.next(kind, text, Clock::now() + std::chrono::minutes(2)) && kind == 'R';
        if (!started) {
            ++tally.faults;
            std::fprintf(stderr, "kill-play: round %d did not reach the title menu\n", round);
        } else if (round > 0) {
            std::printf("  the new start read: %s\n", compare(begun, shown, text, tally));
        }
        begun = text;
        shown.clear();
        if (round == kills || !started) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(ends[0]);
            if (!started)
                break;
            continue;
        }

        // The road first (a new game plays its tutorial before), then the moment: a
        // chosen screen's next result, or a random time.
        while (messages.next(kind, text, Clock::now() + std::chrono::minutes(3)) && kind != 'P') {
        }
        if (kind != 'P') {
            ++tally.faults;
            std::fprintf(stderr, "kill-play: round %d did not reach the road\n", round);
        }
        const bool chosen = round % 2 == 1;
        const char* target = chosenScreens[(round / 2) % 3];
        const auto randomMoment = Clock::now() + std::chrono::milliseconds(
            std::uniform_int_distribution<int>(200, 6000)(moments));
        const auto latest = Clock::now() + std::chrono::seconds(40);
        const auto until = chosen ? latest : randomMoment;
        bool hit = false;
        while (!hit && messages.next(kind, text, until)) {
            if (kind != 'S')
                continue;
            const auto cut = text.find('\n');
            shown.push_back({text.substr(0, cut), text.substr(cut + 1)});
            // Only a changed state is told, so a result on that screen is an action's there.
            hit = chosen && shown.back().screen == target;
        }
        if (hit)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 20)(moments)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // What the child wrote before it died is read to the end.
        while (messages.next(kind, text, Clock::now() + std::chrono::milliseconds(200)))
            if (kind == 'S') {
                const auto cut = text.find('\n');
                shown.push_back({text.substr(0, cut), text.substr(cut + 1)});
            }
        ::close(ends[0]);
        if (!WIFSIGNALED(status)) {
            ++tally.faults;
            std::fprintf(stderr, "kill-play: round %d ended before its kill (status %d)\n", round, status);
        }
        ++tally.kills;
        tally.shown += static_cast<unsigned>(shown.size());
        std::printf("round %d: killed %s after %zu results shown, the last on %s\n", round,
            chosen ? (hit ? "at a chosen moment" : "late (no chosen result came)") : "at a random moment", shown.size(),
            shown.empty() ? "none" : shown.back().screen.c_str());
        std::fflush(stdout);
    }
    if (!tally.firstLoss.empty())
        std::fprintf(stderr, "first loss %s\n", tally.firstLoss.c_str());
    std::printf("kills=%u shown=%u kept=%u ahead=%u lost=%u faults=%u\n", tally.kills, tally.shown, tally.kept,
        tally.ahead, tally.lost, tally.faults);
    return tally.lost == 0 && tally.faults == 0 ? 0 : 1;
}

const dev::DevCommandRegistration command({"kill-play",
    "kill-play [--kills N] [--seed S] [--turns T] [--storage DIR] [--app-dir D]: the scripted play killed N times, "
    "each new start compared with what the player had seen done",
    runKillPlay});

}
