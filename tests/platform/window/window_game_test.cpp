// A whole game typed into the game screen by window events: the game file is
// the one the same keys typed headless make, byte for byte; closing the window
// in the middle of a game leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../app/game_screen_fixture.h"
#include "window_fixture.h"
#include "view/list_cursor.h"

namespace {

using Events = std::vector<SDL_Event>;

// A key script of digits, keypad signs, letters, {RET} and {S-d} (SHIFT with
// a ten-key digit) as the window's events, NumLock on.
Events events_for(const std::string& script) {
    Events out;
    auto add = [&](const Events& e) { out.insert(out.end(), e.begin(), e.end()); };
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char ch = script[i];
        if (script.compare(i, 5, "{RET}") == 0) {
            add(WindowFixture::press(SDL_SCANCODE_RETURN));
            i += 4;
        } else if (script.compare(i, 3, "{S-") == 0) {
            const int d = script[i + 3] - '0';
            // SHIFT inverts NumLock: the system makes no text of it.
            add(WindowFixture::press(d == 0 ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + d - 1),
                                     KMOD_NUM | KMOD_LSHIFT));
            i += 4;
        } else if (ch >= '0' && ch <= '9') {
            const char t[2] = {ch, 0};
            add(WindowFixture::press(ch == '0' ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + ch - '1'),
                                     KMOD_NUM, t));
        } else if (ch == '*' || ch == '/' || ch == '-') {
            const char t[2] = {ch, 0};
            add(WindowFixture::press(ch == '*' ? SDL_SCANCODE_KP_MULTIPLY : ch == '/' ? SDL_SCANCODE_KP_DIVIDE
                                                                                   : SDL_SCANCODE_KP_MINUS,
                                     KMOD_NUM, t));
        } else {
            const char t[2] = {ch, 0};
            const bool upper = ch >= 'A' && ch <= 'Z';
            const auto sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + ((upper ? ch - 'A' : ch - 'a')));
            add(WindowFixture::press(sc, upper ? KMOD_LSHIFT : KMOD_NONE, t));
        }
    }
    return out;
}

SDL_Event close_event() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

class WindowGame : public GameScreenFixture {
protected:
    static inline const std::string kGame = "N{RET}{RET}{RET}{S-7}2{S-8}1g/*9-9-9-9-9-81{RET}";

    // Runs the game screen on MARKS in the window with `script`'s events, then the window closed.
    int run_in_window(const std::string& script) {
        std::string error;
        std::unique_ptr<Frontend> fe = open_offscreen_window(1, error);
        if (!fe) return -1;
        Events events = events_for(script);
        events.push_back(close_event());
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        set_frontend(fe.get());
        const int status = run_catching_exit([] { run_game_screen("MARKS"); }, true);
        set_frontend(nullptr);
        return status;
    }
};

TEST_F(WindowGame, AGameTypedInTheWindowIsTheGameTypedHeadless) {
    configure();
    const std::string marks = read_test_data("game_screen/MARKS.kwz");
    home().write("MARKS.kwz", marks);
    ASSERT_EQ(run("MARKS", kGame), 3);
    const std::string headless = home().read("MARKS.kwz");
    ASSERT_NE(headless, marks) << "the headless run added no game";

    reset_machine();
    games_free_all();
    home().write("MARKS.kwz", marks);
    const int status = run_in_window(kGame);
    if (status == -1) GTEST_SKIP() << "SDL has no offscreen or dummy video driver here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(home().read("MARKS.kwz"), headless);
}

TEST_F(WindowGame, ClosingTheWindowDuringAGameKeepsTheFile) {
    configure();
    const std::string marks = read_test_data("game_screen/MARKS.kwz");
    home().write("MARKS.kwz", marks);
    const int status = run_in_window("N{RET}{RET}{RET}{S-7}2{S-8}19-9-");
    if (status == -1) GTEST_SKIP() << "SDL has no offscreen or dummy video driver here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(home().read("MARKS.kwz"), marks);
    for (const auto& entry : std::filesystem::directory_iterator(home().dir))
        EXPECT_EQ(entry.path().string().find("kwtmp"), std::string::npos) << entry.path();
}

}  // namespace
