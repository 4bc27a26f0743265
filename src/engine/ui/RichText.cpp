/*
 * Splits markup into runs of text that share one style. The parser walks the string from left to
 * right, trying each '<' as the start of a tag; an accepted tag changes the open-tag state or adds
 * a sprite span, and whatever is refused goes out as plain text. That state is two stacks and a
 * bold counter, and a span copies the style in force when it is added.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseHexColor(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Each step reads the two digits after index i: "#ff8000" gives 255/255, 128/255 and 0, and
    // the loop ends before the fourth channel, so alpha stays 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = (hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

namespace {

bool ParseNonNegativeInt(std::string_view s, int& out) {
    // Six digits at most keep the value within int, and the end-pointer test refuses trailing
    // characters, as in "3x".
    if (s.empty() || s.size() > 6 || s[0] < '0' || s[0] > '9') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Zero is refused because a size of 0 in a style means the text's own size.
bool ParseSize(std::string_view s, float& out) {
    if (s.empty() || s.size() > 8 || s[0] == '-' || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

class Parser {
  public:
    explicit Parser(std::vector<RichTextSpan>& out) : out_(out) {}

    void Run(std::string_view m) {
        size_t i = 0;
        while (i < m.size()) {
            if (m[i] == '<') {
                // Stopping at either bracket means a '<' met before any '>' ends the attempt: in
                // "a < b <b>" the first '<' stays text and "<b>" is still a tag.
                size_t close = m.find_first_of("<>", i + 1);
                if (close != std::string_view::npos && m[close] == '>' &&
                    Tag(m.substr(i + 1, close - i - 1), m.substr(i, close - i + 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Plain text up to the next possible tag, or a '<' that starts none.
            size_t next = m.find('<', i + 1);
            if (next == std::string_view::npos) next = m.size();
            Append(m.substr(i, next - i));
            i = next;
        }
    }

  private:
    RichTextStyle Style() const {
        RichTextStyle s;
        if (!colors_.empty()) {
            s.hasColor = true;
            s.color = colors_.back();
        }
        s.bold = bold_ > 0;
        if (!sizes_.empty()) s.size = sizes_.back();
        return s;
    }

    void Append(std::string_view text) {
        RichTextStyle st = Style();
        // Text joins the previous span when the style is unchanged, so a refused tag does not
        // split it: "a<x>b" is one span. A sprite span is not extended, as its text is the tag
        // itself.
        if (out_.empty() || out_.back().sprite >= 0 || !(out_.back().style == st)) {
            out_.push_back({});
            out_.back().style = st;
        }
        out_.back().text.append(text);
    }

    // Applies a well-formed tag; false leaves it to be shown as written.
    bool Tag(std::string_view body, std::string_view written) {
        Color c;
        int n = 0;
        float size = 0;
        // Each test also parses the value or checks that something is open, so a bad value or a
        // stray closing tag falls through to the final else.
        if (StartsWith(body, "color=") && ParseHexColor(body.substr(6), c)) {
            colors_.push_back(c);
        } else if (body == "/color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (StartsWith(body, "sprite=") && ParseNonNegativeInt(body.substr(7), n)) {
            RichTextSpan span;
            span.text = std::string(written);
            span.style = Style();
            span.sprite = n;
            out_.push_back(std::move(span));
        } else if (body == "b") {
            ++bold_;
        } else if (body == "/b" && bold_ > 0) {
            --bold_;
        } else if (StartsWith(body, "size=") && ParseSize(body.substr(5), size)) {
            sizes_.push_back(size);
        } else if (body == "/size" && !sizes_.empty()) {
            sizes_.pop_back();
        } else {
            return false;
        }
        return true;
    }

    std::vector<RichTextSpan>& out_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
};
}  // namespace

void ParseRichText(std::string_view markup, std::vector<RichTextSpan>& out) {
    out.clear();
    Parser(out).Run(markup);
}

std::vector<RichTextSpan> ParseRichText(std::string_view markup) {
    std::vector<RichTextSpan> out;
    ParseRichText(markup, out);
    return out;
}

}  // namespace engine
