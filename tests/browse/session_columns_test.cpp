// SPDX-License-Identifier: GPL-3.0-or-later
// The column table: the built-in layouts it gives, the count of a picture, and how a stored
// layout of another number of columns keeps the widths of the columns it has.

#include "browse/session_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "common/code_pages.h"
#include "tests/browse/export_header.h"
#include "tests/browse/list_format_samples.h"

namespace mibrox {
namespace {

std::string Ansi(const char* utf8) { return FromUtf8(utf8, CodePage::Windows1251); }

TEST(SessionColumns, BuiltInFormatsAreTheListsLayouts) {
    EXPECT_EQ(BuiltInListFormat(SessionListKind::Main), Ansi(testing::kSessionListFormatSample));
    EXPECT_EQ(BuiltInListFormat(SessionListKind::Filtered), Ansi(testing::kFilterListFormatSample));
    EXPECT_EQ(BuiltInListLayout(SessionListKind::Main).columns.size(), std::size_t{kListColumnCount});
}

TEST(SessionColumns, TextNamesAreTheExportHeader) {
    std::string names;
    for (const SessionColumn& column : SessionColumns()) {
        if (!names.empty()) names += '\t';
        names += column.textName;
    }
    ASSERT_FALSE(testing::ExportHeaderLine().empty());
    EXPECT_EQ(names, testing::ExportHeaderLine());
}

TEST(SessionColumns, PictureCounts) {
    EXPECT_EQ(PictureCount("s20"), 20u);
    EXPECT_EQ(PictureCount("n10b"), 10u);
    EXPECT_EQ(PictureCount("s3"), 3u);
    EXPECT_EQ(PictureCount("t4"), 4u);
    EXPECT_EQ(PictureCount("d7-"), 7u);
    EXPECT_EQ(PictureCount(""), 0u);
}

// Stored formats and the widths the main list then has; "@" in a stored format stands for the
// built-in format.
TEST(SessionColumns, StoredLayoutsKeepTheWidthsOfTheirColumns) {
    const std::string builtIn = BuiltInListFormat(SessionListKind::Main);
    std::string widened = builtIn;
    widened.replace(widened.find("40R(2)"), 2, "61");
    // The same list before its CPS column came: eleven columns, the date widened.
    std::string eleven = widened;
    const std::size_t cps = eleven.find("37R(2)|M~CPS");
    eleven.erase(cps, eleven.find("12C") - cps);
    // A list of one more column than the table has, the sysop widened.
    std::string thirteen = builtIn;
    thirteen.replace(thirteen.find("76L(2)"), 2, "90");
    thirteen.insert(thirteen.size() - 1, Ansi("30L|M~Станция~@s30@"));

    struct Case {
        const char* name;
        std::string stored;
        int dateWidth;
        int sysopWidth;
        int cpsWidth;
    };
    const Case cases[] = {
        {"built-in", builtIn, 40, 76, 37},
        {"same columns", widened, 61, 76, 37},
        {"fewer columns", eleven, 61, 76, 37},
        {"more columns", thirteen, 40, 90, 37},
        {"one foreign column", "54L(1)|M~Line~@s20@", 40, 76, 37},
        {"unreadable", "not a format", 40, 76, 37},
        {"empty", "", 40, 76, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnFormat layout = ListLayoutFromStored(c.stored, SessionListKind::Main);
        ASSERT_EQ(layout.columns.size(), std::size_t{kListColumnCount});
        EXPECT_EQ(layout.columns[DateColumn].width, c.dateWidth);
        EXPECT_EQ(layout.columns[SysopColumn].width, c.sysopWidth);
        EXPECT_EQ(layout.columns[CpsColumn].width, c.cpsWidth);
        EXPECT_EQ(layout.columns[CpsColumn].header, "CPS");
    }
    // A layout of the table's columns is taken whole, its own headers with it.
    std::string renamed = builtIn;
    renamed.replace(renamed.find("~CPS~"), 5, "~Speed~");
    EXPECT_EQ(WriteColumnFormat(ListLayoutFromStored(renamed, SessionListKind::Main)), renamed);
}

TEST(SessionColumns, FilteredListDiffersInItsProtocolColumn) {
    const ColumnFormat main = BuiltInListLayout(SessionListKind::Main);
    const ColumnFormat filtered = BuiltInListLayout(SessionListKind::Filtered);
    for (int i = 0; i < kListColumnCount; ++i) {
        SCOPED_TRACE(i);
        const bool same =
            main.columns[static_cast<std::size_t>(i)].width == filtered.columns[static_cast<std::size_t>(i)].width;
        EXPECT_EQ(same, i != ProtocolColumn);
    }
}

}  // namespace
}  // namespace mibrox
