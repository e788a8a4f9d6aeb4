/*
 * Turns a string into measured lines in steps: ampersands are resolved, the result is cut into
 * paragraphs, and each paragraph becomes one line or, when wrapping, one or more. Nothing is kept
 * between calls here; widths come from the font passed in, and of the format flags only prefix,
 * single-line and word-break matter.
 */
#include "host/text/TextLayout.h"

namespace host::text {

namespace {

// A lone '&' vanishes even at the end of the text, and pairs are taken left to right, so "&&&a"
// gives "&a".
std::string StripPrefixes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '&') {
            out.push_back('&');
            ++i;
        }
    }
    return out;
}

std::vector<std::string> Paragraphs(const std::string& text, bool single)
{
    std::vector<std::string> paragraphs;
    std::string              current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            current.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // The break is dropped with nothing in its place, so "ab\ncd" becomes "abcd".
        if (single)
            continue;
        paragraphs.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty() || paragraphs.empty())
        paragraphs.push_back(std::move(current));
    // Empty text gives no paragraph, while a lone break gives one empty paragraph.
    if (text.empty())
        paragraphs.clear();
    return paragraphs;
}

void Wrap(const std::string& paragraph, std::int32_t maxWidth, Font& font, std::vector<TextLine>& lines)
{
    std::string  line;
    std::int32_t lineWidth = 0;
    bool         hasWord = false;
    std::size_t  i = 0;
    while (i < paragraph.size()) {
        std::size_t wordStart = i;
        while (wordStart < paragraph.size() && paragraph[wordStart] == ' ')
            ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ')
            ++wordEnd;
        const std::string_view blanks(paragraph.data() + i, wordStart - i);
        const std::string_view word(paragraph.data() + wordStart, wordEnd - wordStart);
        const std::int32_t     withWord = lineWidth + font.TextWidth(blanks) + font.TextWidth(word);
        // hasWord stops an over-wide first word from pushing an empty line ahead of it. With
        // maxWidth 50, a line of 30, a blank of 5 and a word of 20 make 55, so the word starts a
        // new line.
        if (hasWord && !word.empty() && withWord > maxWidth) {
            lines.push_back({line, lineWidth});
            line.assign(word);
            lineWidth = font.TextWidth(word);
        } else if (!word.empty()) {
            line.append(blanks).append(word);
            lineWidth = withWord;
            hasWord = true;
        } else if (!hasWord) {
            line.append(blanks);  // a paragraph of blanks only
            lineWidth += font.TextWidth(blanks);
        }
        i = wordEnd;
    }
    // Blanks after the last word were never appended; an empty paragraph still yields one empty
    // line.
    lines.push_back({line, lineWidth});
}

}  // namespace

std::vector<TextLine> LayOutText(std::string_view text, std::uint32_t format, std::int32_t maxWidth, Font& font)
{
    // Prefixes go first so that widths count only the characters shown.
    const std::string     shown = (format & DT_NOPREFIX) ? std::string(text) : StripPrefixes(text);
    const bool            single = (format & DT_SINGLELINE) != 0;
    std::vector<TextLine> lines;
    for (const std::string& paragraph : Paragraphs(shown, single)) {
        if ((format & DT_WORDBREAK) && !single)
            Wrap(paragraph, maxWidth, font, lines);
        else
            lines.push_back({paragraph, font.TextWidth(paragraph)});
    }
    return lines;
}

}  // namespace host::text
