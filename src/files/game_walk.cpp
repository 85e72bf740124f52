#include "files/game_walk.h"

#include <cstring>
#include <string_view>

#include "files/save_lock.h"
#include "game/game_record.h"

GameFileRead GameWalk::open(const char* path, GameFileDamage* damage, WalkReading how) {
    path_ = path;
    damage_ = damage;
    DosLock reading = take_read_lock();  // the game file and the files beside it as one state
    const GameFileRead read = open_game_file(path, file_);
    if (read != GameFileRead::Loaded) return read;
    // Read whole, else as the walk goes (the lock then held till the end).
    whole_ = how == WalkReading::Whole && dos_read_whole(*file_);
    leaves_.read(path);
    marks_.read(path);
    reader_ = std::make_unique<GameLineReader>(*file_);
    if (!whole_) lock_ = std::move(reading);
    return read;
}

std::size_t GameWalk::most_games() const {
    if (!whole_ || !reader_ || count_ > 0) return static_cast<std::size_t>(-1);
    // Each read of a line ends at a line feed, fills the line buffer, or
    // ends the text: a line takes one read, and one more for each full
    // buffer it fills.
    const std::string_view bytes = dos_unread_bytes(*file_);
    constexpr std::size_t kRead = GameLineReader::kLineBuffer - 1;
    std::size_t reads = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const auto* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const line_end = feed ? feed + 1 : end;
        reads += 1 + static_cast<std::size_t>(line_end - p) / kRead;
        p = line_end;
    }
    return reads;
}

std::string_view GameWalk::text() const {
    if (!whole_ || !file_ || count_ > 0) return {};
    return dos_unread_bytes(*file_);
}

bool GameWalk::cut_short() const { return file_ && dos_read_failed(*file_); }

bool GameWalk::restart() {
    if (!whole_ || !file_ || !dos_rewind_whole(*file_)) return false;
    reader_ = std::make_unique<GameLineReader>(*file_);
    leaves_.restart();
    marks_.restart();
    count_ = 0;
    too_many_ = false;
    return true;
}

bool GameWalk::next(GameRecord& game) {
    if (!reader_ || too_many_ || !reader_->take()) return false;
    if (count_ == kMaxGames) {
        too_many_ = true;
        return false;
    }
    game = GameRecord{};
    reader_->read_into(game, damage_);
    leaves_.give(game);
    marks_.give(game);
    ++count_;
    return true;
}

GameFileRead GameWalk::finish(GameFileStop* stop) {
    GameFileRead result = GameFileRead::Loaded;
    if (too_many_) {
        note_stop(stop, GameFileStop::Why::TooManyGames, path_.c_str());
        result = GameFileRead::Stopped;
    }
    leaves_.finish();
    marks_.finish();
    if (file_) GameLineReader::finish(result, damage_, stop, path_.c_str(), std::move(file_));
    lock_.release();
    return result;
}
