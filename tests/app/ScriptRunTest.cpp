/*
 * Runs the whole application headless inside the test process and checks what a script or a flag
 * brought about. In the input tests a small probe scene takes the place of the game: its
 * components write pointer events, frames, back keys and pauses into one shared record, which the
 * test reads after the run has returned. Other results come from the exit code, the captured
 * stderr and the files written to the test's own folder. The record has to be cleared before each
 * run, or the counts of two runs add up. Two tests boot the real game instead.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "content/GameEntry.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

struct Seen {
    std::string kind;
    Vector2 units;  // canvas units, top-left origin, as the script speaks them
};

// What the probes saw during a run, in order of arrival. The frame that loads the scene is not in
// frames, so expected counts leave it out.
struct Record {
    std::vector<Seen> pointer;
    std::vector<bool> pauses;
    int frames = 0;
    int backs = 0;
};
// The scene creates the probes itself and the test holds no pointer to them, so both sides meet in
// this one static object. It outlives the run, so it can still be read afterwards.
Record& Rec() {
    static Record r;
    return r;
}

class DragProbe : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
  public:
    void Note(const char* kind, const PointerEventData& e) {
        // Converted from world position back to canvas units, so that one expected value fits
        // every window size.
        Rec().pointer.push_back({kind, CanvasUnits::FromWorld(e.position)});
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// Arrives with the scene, which loads at the end of the first frame: it counts the
// frames after that one.
class FrameProbe : public Behaviour {
  public:
    void Update() override {
        ++Rec().frames;
        if (Input::GetKeyDown(KeyCode::Escape)) ++Rec().backs;
    }
    void OnApplicationPause(bool paused) override { Rec().pauses.push_back(paused); }
};

// A canvas with one pressable rectangle at x 200..800, y 300..1000 (canvas units from
// the top-left), whichever window size the run has.
void BootProbeScene() {
    SceneManager::RegisterScene(7, "Probe", [](Scene&) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        root->AddComponent<GraphicRaycaster>();
        GameObject* target = GameObject::Create("Target", root->transform());
        // Layout y rises upwards while the script counts down from the top, hence -300. From the
        // corner at 200, 300 the size of 600 by 700 puts the right edge at 800 and the lower one
        // at 1000.
        target->transform()->SetLayout({0, 1}, {0, 1}, {0, 1}, {200, -300}, {600, 700});
        target->AddComponent<Image>()->SetColor(Color(0.2f, 0.5f, 0.3f));
        target->AddComponent<DragProbe>();
        GameObject::Create("Probe")->AddComponent<FrameProbe>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    });
    SceneManager::LoadScene(7);
}

class AppRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Rec() = {};
        // The process id and the test name keep the folders of tests that run side by side apart.
        dir = fs::temp_directory_path() /
              ("fd_app_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    std::string Script(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the app opens it. A second call in the same test overwrites the first script.
        std::ofstream(File("run.script")) << text;
        return File("run.script");
    }
    int Run(std::vector<std::string> args, const std::function<void()>& boot = BootProbeScene) {
        // The data folder lies inside dir, so TearDown removes it as well.
        args.insert(args.end(), {"--headless", "--data-dir", File("data")});
        return RunAppWith(args, boot);
    }
    std::vector<Seen> Of(const std::string& kind) const {
        std::vector<Seen> out;
        for (auto& s : Rec().pointer)
            if (s.kind == kind) out.push_back(s);
        return out;
    }
    fs::path dir;
};

void ExpectAt(const Seen& s, Vector2 units, const char* what) {
    EXPECT_NEAR(s.units.x, units.x, 1.f) << what;
    EXPECT_NEAR(s.units.y, units.y, 1.f) << what;
}

}  // namespace

TEST_F(AppRunTest, ScriptPressesDragsAndReleasesAtCanvasPositionsAtAnyWindowSize) {
    // The two sizes differ in shape as well as in scale, so a conversion that is right only for
    // the proportions of 540x960 fails on the second.
    for (const char* size : {"540x960", "300x700"}) {
        // SetUp clears the record once for each test, not for each pass of this loop; without this
        // the second run would find two "down" events.
        Rec() = {};
        std::string script = Script(
            "frames 2\n"
            "press 300 400\n"
            "frames 1\n"
            "move 600 900 0.2   # ten steps at 0.02\n"
            "release\n");
        ASSERT_EQ(Run({"--size", size, "--fixed-dt", "0.02", "--script", script}), 0) << size;

        auto downs = Of("down"), drags = Of("drag"), ups = Of("up"), ends = Of("end");
        ASSERT_EQ(downs.size(), 1u) << size;
        ExpectAt(downs[0], {300, 400}, "press");
        ASSERT_EQ(Of("begin").size(), 1u) << size;
        // The move lasts ten frames, and nine or ten drag events are accepted for it; the begin
        // event is counted apart.
        ASSERT_GE(drags.size(), 9u) << size;
        EXPECT_LE(drags.size(), 10u) << size;
        for (size_t i = 1; i < drags.size(); ++i)
            EXPECT_GT(drags[i].units.y, drags[i - 1].units.y) << size;
        ExpectAt(drags.back(), {600, 900}, "last drag");
        ASSERT_EQ(ups.size(), 1u) << size;
        ExpectAt(ups[0], {600, 900}, "release");
        ASSERT_EQ(ends.size(), 1u) << size;
        // The release was delivered: one frame ran after it.
        EXPECT_EQ(Rec().pointer.back().kind, "end");
        // 14 in total. The press adds no frame of its own, and the last 1 is the frame that
        // delivers the release.
        EXPECT_EQ(Rec().frames, 2 + 1 + 10 + 1)
            << size;  // the script's frames, after the loading one
    }
}

TEST_F(AppRunTest, TapKeysPauseShotAndDumpRunInOrder) {
    std::string script = Script(
        "tap 250 350\n"
        "key back\n"
        "frames 1\n"
        "pause\n"
        "resume\n"
        "shot " +
        File("mid.png") +
        "\n"
        "dump " +
        File("mid.json") +
        "\n"
        "wait 0.5\n");
    ASSERT_EQ(Run({"--fixed-dt", "0.02", "--script", script, "--screenshot", File("end.png"),
                   "--dump-state", File("end.json")}),
              0);
    auto clicks = Of("click");
    ASSERT_EQ(clicks.size(), 1u);
    ExpectAt(clicks[0], {250, 350}, "click");
    EXPECT_EQ(Rec().backs, 1);
    EXPECT_EQ(Rec().pauses, (std::vector<bool>{true, false}));
    // 0.5 s at 0.02 s is 25 frames, which makes 28 with the rest. Pause, resume, shot and dump add
    // none.
    EXPECT_EQ(Rec().frames, 2 + 1 + 25);  // the tap, key back, half a second
    for (const char* png : {"mid.png", "end.png"}) {
        SDL_Surface* s = IMG_Load(File(png).c_str());
        ASSERT_NE(s, nullptr) << png;
        EXPECT_EQ(s->w, 540);
        EXPECT_EQ(s->h, 960);
        SDL_FreeSurface(s);
    }
    for (const char* js : {"mid.json", "end.json"}) {
        std::ifstream f(File(js));
        // With exceptions switched off, a missing or broken file parses to a discarded value,
        // which is not an object, so the check fails with the file's name and the loop goes on.
        auto j = nlohmann::json::parse(f, nullptr, false);
        EXPECT_TRUE(j.is_object()) << js;
    }
}

TEST_F(AppRunTest, SizeResizesTheWindowAndLaterInputLandsOnTheNewLayout) {
    // Positions stay in canvas units after the resize. 500 is more than the 300 pixels of the new
    // width, so the tap would miss the window if it were taken as pixels, yet it lies inside the
    // rectangle's 200 to 800.
    std::string script = Script(
        "frames 2\n"
        "size 300 700\n"
        "tap 500 900\n");
    ASSERT_EQ(Run({"--fixed-dt", "0.02", "--script", script, "--screenshot", File("small.png")}),
              0);
    auto clicks = Of("click");
    ASSERT_EQ(clicks.size(), 1u);
    ExpectAt(clicks[0], {500, 900}, "click after the resize");
    SDL_Surface* s = IMG_Load(File("small.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 300);
    EXPECT_EQ(s->h, 700);
    SDL_FreeSurface(s);
}

TEST_F(AppRunTest, FramesLimitEndsALongScript) {
    // Without a fixed step a headless run advances 1/60 s per frame, so the wait alone would need
    // about 6000 frames. The limit of 5 ends it first, and the run still counts as a success.
    ASSERT_EQ(Run({"--frames", "5", "--script", Script("wait 100\n")}), 0);
    EXPECT_EQ(Rec().frames, 5 - 1);
}

TEST_F(AppRunTest, ABadScriptLineStopsTheRunBeforeItStarts) {
    ::testing::internal::CaptureStderr();
    // The first line is valid, so a frame would be counted if commands ran while the rest was
    // still being read.
    int code = Run({"--script", Script("frames 1\npress 1\n")});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("script:2: usage: press X Y [POINTER]"), std::string::npos) << err;
    EXPECT_EQ(Rec().frames, 0);
}

TEST_F(AppRunTest, AFolderGivenAsTheScriptIsABadScript) {
    ::testing::internal::CaptureStderr();
    int code = Run({"--script", dir.string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("script: cannot read " + dir.string() + ": Is a directory"),
              std::string::npos)
        << err;
    EXPECT_EQ(Rec().frames, 0);
}

// The link reaches the log, but its newline cannot put a line of its own there.
TEST_F(AppRunTest, ANewlineInTheLinkCannotForgeALogLine) {
    ::testing::internal::CaptureStderr();
    int code = Run({"--frames", "60", "--fixed-dt", "0.02", "--link",
                    "flitterdell://open?type=ads?campaign=spring\n[error] forged\x1b[2J"},
                   BootGame);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    // The doubled backslashes look for the escapes as visible characters, while the newline at the
    // end is a real one: the whole link has to sit on a single log line.
    EXPECT_NE(err.find("Received dynamic link flitterdell://open?type=ads?campaign=spring\\n"
                       "[error] forged\\x1b[2J\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("\n[error] forged"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
}

TEST_F(AppRunTest, BadFlagPrintsTheErrorAndUsageAndExitsWithTwo) {
    ::testing::internal::CaptureStderr();
    int code = RunAppWith({"--frames", "many"}, BootProbeScene);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--frames 'many'"), std::string::npos) << err;
    EXPECT_NE(err.find("Usage: flitterdell"), std::string::npos);
}

TEST_F(AppRunTest, TheGameBootsHeadlessAndDrawsItsCanvasOverTheWholeWindow) {
    ASSERT_EQ(Run({"--frames", "3", "--screenshot", File("game.png")}, BootGame), 0);
    SDL_Surface* loaded = IMG_Load(File("game.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded PNG may use another pixel layout. RGBA32 puts the bytes in the order red, green,
    // blue, alpha on any machine, which p[0] to p[2] below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    // The window's clear colour (41, 56, 38) shows only where nothing is drawn.
    for (auto [x, y] : {std::pair{270, 480}, {2, 2}, {537, 957}}) {
        // pitch is the length of a row in bytes and may exceed width times 4, so the row offset is
        // built from it.
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        EXPECT_FALSE(p[0] == 41 && p[1] == 56 && p[2] == 38) << x << "," << y;
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
}

TEST_F(AppRunTest, AssetsFlagChoosesTheFolderAndABadOneStopsTheRunWithTwo) {
    std::string seen;
    auto boot = [&seen] {
        // Noted during boot, because the choice of folder is undone once the run is over.
        seen = Application::assetsPath();
        BootProbeScene();
    };
    // Not the folder FD_ASSETS names for the tests: the flag wins over the variable.
    fs::create_directories(dir / "mine" / "data");
    fs::create_directories(dir / "mine" / "sprites");
    ASSERT_EQ(Run({"--frames", "2", "--assets", File("mine")}, boot), 0);
    EXPECT_EQ(seen, File("mine"));
    EXPECT_EQ(Application::assetsPath(), FD_TEST_ASSETS) << "the choice ends with the run";

    // Emptied so that the last check can tell whether boot was called again.
    seen.clear();
    fs::create_directories(dir / "empty");
    ::testing::internal::CaptureStderr();
    int code = Run({"--frames", "2", "--assets", File("empty")}, boot);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--assets '" + File("empty") + "' holds no data/ and sprites/"),
              std::string::npos)
        << err;
    EXPECT_EQ(seen, "") << "the game booted without its assets";
}
