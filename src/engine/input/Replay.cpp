/*
 * Reads a script of input, one entry a line, and plays it into a world as a device. The
 * constructor parses the whole text, so a mistake is raised before anything plays, and sorts the
 * entries by frame. Play then moves them into a poll that InputSystem calls each frame, which
 * posts the events that are due. For example, "12 mouse down 100 200" presses the left button at
 * (100, 200) in frame 12.
 */
#include "engine/input/Replay.h"

#include "engine/core/Strings.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

constexpr float kFarthestPixel = 1e6f;

std::string_view TakeWord(std::string_view& line)
{
    // Without a blank the search gives npos and the word is the whole line. An empty line gives an
    // empty word, which the callers turn into a Fault.
    const std::string_view word = line.substr(0, line.find_first_of(" \t"));
    line = Trim(line.substr(word.size()));
    return word;
}

int TakeFrame(std::string_view& line)
{
    const std::string_view word = TakeWord(line);
    const std::optional<int> frame = ParseInt(word);
    if (!frame || *frame < 0)
        throw Fault("expected a frame number, got \"{}\"", word);
    return *frame;
}

PointerAction TakeAction(std::string_view& line)
{
    const std::string_view word = TakeWord(line);
    if (word == "down")
        return PointerAction::Down;
    if (word == "move")
        return PointerAction::Move;
    if (word == "up")
        return PointerAction::Up;
    throw Fault("expected down, move or up, got \"{}\"", word);
}

float TakeCoordinate(std::string_view& line)
{
    const std::string_view word = TakeWord(line);
    const std::optional<float> pixels = ParseFloat(word);
    // Written as a negated <= so that NaN, which fails every comparison, is refused too.
    if (!pixels || !(std::abs(*pixels) <= kFarthestPixel))
        throw Fault("expected a coordinate, got \"{}\"", word);
    return *pixels;
}

Vector2 TakePosition(std::string_view& line)
{
    // Braces evaluate from left to right, so x is taken before y; the arguments of a plain call
    // would have no such order.
    return {TakeCoordinate(line), TakeCoordinate(line)};
}

std::optional<int> ParseFinger(std::string_view device)
{
    // Exactly one digit fits: "touch3" gives 3, "touch12" is too long.
    return device.size() == 6 && device.starts_with("touch") ? ParseInt(device.substr(5)) : std::nullopt;
}

template<class T, class Use>
void TakeDue(std::multimap<int, T>& byFrame, int frame, const Use& use)
{
    // Entries of one frame leave in the order of the script. With <= an entry whose frame was
    // skipped is late, not lost.
    while (!byFrame.empty() && byFrame.begin()->first <= frame)
        use(byFrame.extract(byFrame.begin()).mapped());
}

} // namespace

Replay::Replay(std::string_view text, std::string_view name)
{
    int number = 0;
    for (const std::string& line : Split(text, '\n')) {
        ++number;
        try {
            ParseLine(Trim(line));
        } catch (const Fault& fault) {
            throw Fault("{}, line {}: {}", name, number, fault.what());
        }
    }
}

void Replay::ParseLine(std::string_view line)
{
    if (line.empty() || line.starts_with('#'))
        return;
    const int frame = TakeFrame(line);
    const std::string_view what = TakeWord(line);
    if (what == "mouse") {
        m_Events.emplace(frame, MouseEvent{TakeAction(line), TakePosition(line)});
    } else if (const std::optional<int> finger = ParseFinger(what)) {
        m_Events.emplace(frame, TouchEvent{*finger, TakeAction(line), TakePosition(line)});
    } else if (what == "key") {
        AddKeyStroke(frame, TakeWord(line));
    } else if (what == "pause" || what == "resume") {
        m_Events.emplace(frame, what == "pause" ? LifeEvent::Pause : LifeEvent::Resume);
    } else if (what == "screenshot") {
        if (line.empty())
            throw Fault("expected a file name");
        // The rest of the line is the name, blanks included; emptying the line satisfies the check
        // at the end.
        m_Screenshots.emplace(frame, std::exchange(line, {}));
    } else {
        throw Fault("expected mouse, touch0 to touch9, key, pause, resume or screenshot, got \"{}\"", what);
    }
    if (!line.empty())
        throw Fault("expected the end of the line, got \"{}\"", line);
}

void Replay::AddKeyStroke(int frame, std::string_view name)
{
    const std::optional<Key> key = FindKey(name);
    if (!key)
        throw Fault("there is no key \"{}\"", name);
    m_Events.emplace(frame, KeyEvent{*key, true});
    // Key::A types "a". Backspace and Return lie outside this range, as InputSystem adds their
    // characters itself.
    if (*key >= Key::Space && *key < Key::Delete)
        m_Events.emplace(frame, TextEvent{std::string(1, static_cast<char>(*key))});
    m_Events.emplace(frame, KeyEvent{*key, false});
}

void Replay::Play(World& world, std::function<void(const std::filesystem::path&)> screenshot) &&
{
    InputSystem& input = world.Get<InputSystem>();
    input.AddDevice(
        [&input, &clock = world.GetClock(), screenshot = std::move(screenshot), left = std::move(*this)]() mutable {
            // Taken entries are gone from `left`, so each plays once. The events are only posted
            // here and are applied after the polls, thus after the screenshot call below.
            TakeDue(left.m_Events, clock.GetFrameCount(), [&](const DeviceEvent& event) { input.Post(event); });
            TakeDue(left.m_Screenshots, clock.GetFrameCount(), screenshot);
        });
}

} // namespace engine
