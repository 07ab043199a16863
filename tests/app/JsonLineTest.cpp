// One journal record per line: what the writer writes for every kind of text and name, that
// the reader gives back exactly that, and that the reader refuses anything else with a reason.
#include <gtest/gtest.h>

#include <string>

#include "app/journal/JsonLine.h"

namespace kelvex {
namespace {

// A refused line fails the test but yields an empty object, so the remaining checks still run.
JsonObject Read(const std::string& line) {
    std::string failure;
    const std::optional<JsonObject> object = ReadJsonLine(line, failure);
    EXPECT_TRUE(object) << line << ": " << failure;
    return object.value_or(JsonObject());
}

// The line must be refused; the reason is returned for comparison.
std::string FailureOf(const std::string& line) {
    std::string failure;
    EXPECT_FALSE(ReadJsonLine(line, failure)) << line;
    return failure;
}

TEST(JsonLine, WritesTextsEscapedAsTheRfcAsks) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"a.prt.1", R"("a.prt.1")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\work\\a", R"("C:\\work\\a")"},
        {"two\nlines\r\t", R"("two\u000alines\u000d\u0009")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x1b[2J\x7f", R"("\u001b[2J\u007f")"},
        {"Größe 部品 \U0001F600", "\"Größe 部品 \U0001F600\""},
        {"\u2028/", "\"\u2028/\""},
        {"bad\xff", "\"bad\xef\xbf\xbd\""},  // a stray byte: U+FFFD, never an invalid line
    };
    for (const Case& c : cases) {
        const std::string line = WriteJsonLine(JsonObject().Add("t", c.text));
        // Every line is a single object followed by exactly one newline.
        EXPECT_EQ(line, "{\"t\":" + c.written + "}\n") << c.written;
    }
}

TEST(JsonLine, WritesNumbersFlagsAndObjectsInTheirOrder) {
    JsonObject record;
    // Members are written in the order they were added. 1 << 40 is written as 1099511627776, and
    // an empty key with an empty object is allowed.
    record.Add("type", "trashed")
        .Add("size", std::uint64_t{1} << 40)
        .Add("written", -5)
        .Add("stopped", false)
        .Add("whole", true)
        .Add("path", JsonObject().Add("bytes", "/w=="))
        .Add("", JsonObject());
    EXPECT_EQ(WriteJsonLine(record),
              R"({"type":"trashed","size":1099511627776,"written":-5,"stopped":false,)"
              R"("whole":true,"path":{"bytes":"/w=="},"":{}})"
              "\n");
}

// Names as a file system may hold them: every one comes back byte for byte.
TEST(JsonLine, PathsComeBackByteForByte) {
    // These names cover bytes no JSON text can hold as they are: a newline, quotes, control bytes,
    // NUL, a cut sequence, an overlong sequence, an encoded surrogate, stray bytes and 300 bytes
    // of 0xE9. Valid non-ASCII names are included alongside them.
    const std::string names[] = {
        "/work/a.prt.1",
        "",
        "/work/line\nfeed.prt.1",
        "/work/quote\"and\\backslash",
        "/work/\x01\x1f\x7f",
        "/work/not utf-8 \xff\xfe.prt.2",
        "/work/cut \xe2\x82",
        "/work/overlong \xc0\xaf",
        "/work/surrogate \xed\xa0\x80",
        std::string("/work/\0", 7),
        "/work/Größe/部品.prt.3",
        std::string(300, '\xe9'),
    };
    for (const std::string& name : names) {
        const std::string line = WriteJsonLine(JsonObject().Add("path", PathValue(name)));
        EXPECT_TRUE(IsValidUtf8(line)) << line;
        // The only newline is the final one, so a newline inside a name never splits the record.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        const JsonObject back = Read(line);
        ASSERT_NE(back.Find("path"), nullptr) << line;
        EXPECT_EQ(PathOf(*back.Find("path")), name) << line;
        // Text where it can be, so that a reader of the journal sees the name.
        EXPECT_EQ(back.Text("path").has_value(), IsValidUtf8(name)) << line;
    }
}

TEST(JsonLine, WhatIsWrittenReadsBackTheSame) {
    JsonObject record;
    // The record covers both ends of 64-bit numbers and text holding a quote and a newline.
    // Reading it and writing it again must give the same bytes.
    record.Add("type", "run")
        .Add("version", "3.1")
        .Add("start", "2025-01-31T12:03:04.120Z")
        .Add("command", "kelvex purge /work \"x\"\n")
        .Add("workers", 4)
        .Add("lowest", INT64_MIN)
        .Add("highest", INT64_MAX)
        .Add("dry", false)
        .Add("folder", JsonObject().Add("bytes", "AP8=").Add("nested", JsonObject().Add("k", 1)));
    const std::string line = WriteJsonLine(record);
    EXPECT_EQ(Read(line), record);
    EXPECT_EQ(WriteJsonLine(Read(line)), line);
    EXPECT_EQ(Read(line).Number("workers"), 4);
    EXPECT_EQ(Read(line).Flag("dry"), false);
    // The accessors are typed, so Text on a number gives no value.
    EXPECT_EQ(Read(line).Text("workers"), std::nullopt);  // a number, not text
    EXPECT_EQ(Read(line).Object("folder")->Object("nested")->Number("k"), 1);
    EXPECT_EQ(Read(line).Find("missing"), nullptr);
}

// Standard JSON the writer happens not to write: other escapes, blanks between the parts.
TEST(JsonLine, ReadsEveryEscapeAndBlanksOfStandardJson) {
    const JsonObject object =
        Read(R"( { "a" : "\"\\\/\b\f\n\r\t\u00e9\u20ac\ud83d\ude00" ,	"b":-0, "c":{ } } )"
             "\n");
    EXPECT_EQ(object.Text("a"), "\"\\/\b\f\n\r\t\u00e9\u20ac\U0001F600");
    EXPECT_EQ(object.Number("b"), 0);
    EXPECT_EQ(object.Object("c")->members.size(), 0u);
}

TEST(JsonLine, RefusesAnythingElseSayingWhatAndWhere) {
    struct Case {
        std::string line;
        std::string failure;
    };
    // Byte positions count from 0 within the line: {"a": takes five bytes, so a value starts at
    // byte 5, and the '.' of 1.5 sits at byte 6. A surrogate with no partner is reported just
    // after its escape. In the nesting case every level adds five bytes, so the ninth '{' is at
    // byte 40 and eight levels are the most allowed. A single trailing newline is accepted, but
    // anything after it counts as more after the object.
    const Case cases[] = {
        {"", "an object must begin the line at byte 0"},
        {"[1]", "an object must begin the line at byte 0"},
        {"\"a\"", "an object must begin the line at byte 0"},
        {"{\"a\":[1]}", "an array, which the journal never writes at byte 5"},
        {"{\"a\":null}", "null, which the journal never writes at byte 5"},
        {"{\"a\":1.5}", "a number that is not whole at byte 6"},
        {"{\"a\":1e3}", "a number that is not whole at byte 6"},
        {"{\"a\":01}", "a number must be written as JSON writes whole numbers at byte 5"},
        {"{\"a\":-}", "a number must be written as JSON writes whole numbers at byte 5"},
        {"{\"a\":+1}", "not a value at byte 5"},
        {"{\"a\":9223372036854775808}", "a number beyond 64 bits at byte 5"},
        {"{\"a\":TRUE}", "not a value at byte 5"},
        {"{\"a\":1,\"a\":2}", "a key given twice at byte 7"},
        {"{a:1}", "a key must be a string at byte 1"},
        {"{\"a\" 1}", "':' must follow a key at byte 5"},
        {"{\"a\":1 \"b\":2}", "',' or '}' must follow a value at byte 7"},
        {"{\"a\":1,}", "a key must be a string at byte 7"},
        {"{\"a\":1}x", "more after the object at byte 7"},
        {"{\"a\":1}{}", "more after the object at byte 7"},
        {"{\"a\":\"b", "a string without its closing quote at byte 7"},
        {"{\"a\":", "the line ends where a value must be at byte 5"},
        {"{\"a\":1", "',' or '}' must follow a value at byte 6"},
        {"{\"a\":\"\\x\"}", "an unknown escape at byte 7"},
        {"{\"a\":\"\\u12\"}", "\\u must be followed by four hex digits at byte 8"},
        {"{\"a\":\"\\u-123\"}", "\\u must be followed by four hex digits at byte 8"},
        {"{\"a\":\"\\ud800\"}", "a lone surrogate, which is no character at byte 12"},
        {"{\"a\":\"\\udc00\\ud800\"}", "a lone surrogate, which is no character at byte 12"},
        {"{\"a\":\"\\ud800\\u0041\"}", "a lone surrogate, which is no character at byte 18"},
        {"{\"a\":\"tab\tin\"}", "a control character that must be escaped at byte 9"},
        {"{\"a\":\"\xff\"}", "bytes that are not UTF-8 at byte 6"},
        {"{\"a\":\"\xed\xa0\x80\"}", "bytes that are not UTF-8 at byte 6"},
        {"{\"a\":{\"b\":{\"c\":{\"d\":{\"e\":{\"f\":{\"g\":{\"h\":{}}}}}}}}}",
         "objects nested too deep at byte 40"},
        {"{\"a\":1}\n{\"b\":2}", "more after the object at byte 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureOf(c.line), c.failure) << c.line;
}

TEST(JsonLines, ReadsEveryLineAndLeavesOutATornLastOne) {
    const std::string first = WriteJsonLine(JsonObject().Add("type", "run"));
    const std::string second = WriteJsonLine(JsonObject().Add("type", "removed").Add("size", 3));
    struct Case {
        std::string text;
        std::size_t objects;
        bool torn;
        std::string failure;
    };
    const Case cases[] = {
        {"", 0, false, ""},
        {first, 1, false, ""},
        {first + second, 2, false, ""},
        {first + second.substr(0, second.size() - 1), 2, false, ""},  // whole, only "\n" lost
        {first + second.substr(0, 10), 1, true, ""},
        {first + second.substr(0, second.size() - 2), 1, true, ""},
        {second.substr(0, 1), 0, true, ""},
        {first + "{\"type\":\n" + second, 1, false,
         "line 2: the line ends where a value must be at byte 8"},
        {first + "\n" + second, 1, false, "line 2: an object must begin the line at byte 0"},
    };
    for (const Case& c : cases) {
        const JsonLines lines = ReadJsonLines(c.text);
        EXPECT_EQ(lines.objects.size(), c.objects) << c.text;
        EXPECT_EQ(lines.torn, c.torn) << c.text;
        EXPECT_EQ(lines.failure, c.failure) << c.text;
    }
    // Objects keep their file order, so index 1 is the second line.
    EXPECT_EQ(ReadJsonLines(first + second).objects.at(1).Number("size"), 3);
}

}  // namespace
}  // namespace kelvex
