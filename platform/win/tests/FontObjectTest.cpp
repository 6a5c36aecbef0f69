/*
 * Checks the way from a font description to the Qt font that draws it, and back. LogFont values go
 * through Font::create, and the tests look at the resulting QFont, at what QFontInfo says was
 * matched, or at text measured on a QtDc. Those results depend on the fonts installed, and the
 * Liberation families must be among them. Where exact widths matter, a FakeDc with fixed metrics
 * is used instead. The last test counts live font objects as owners come and go.
 */
#include "platform/com/ComPtr.h"
#include "platform/com/FontToQFont.h"
#include "platform/com/StdFont.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/FontFaces.h"
#include "platform/win/QtDc.h"
#include "platform/win/RealizedFont.h"
#include "platform/win/testing/FakeDc.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace platform::win {
namespace {

// A negative height asks for a character size in pixels, a positive one for a cell height. family
// holds the pitch and family bits.
LogFont describe(int height, const char* face, int weight = FW_NORMAL, std::uint8_t family = 0)
{
    LogFont description;
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfPitchAndFamily = family;
    description.lfFaceName = face;
    return description;
}

std::string familyOf(const QFont& font)
{
    // QFontInfo reports the family that was matched, while QFont::family would only repeat the
    // name asked for.
    return QFontInfo(font).family().toStdString();
}

std::string familyOf(const char* generic)
{
    // Resolves a generic name through the same matching, so the fallback cases need not name the
    // family a machine uses for sans-serif or monospace.
    return familyOf(QFont(QString::fromLatin1(generic)));
}

TEST(FontObjectTest, LogFontsBecomeTheFontsTheyDescribe)
{
    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    // Leaves the font selected on the shared screen context, so a check that measures text must
    // select its own font first.
    auto height = [&](const FontPtr& font) {
        screen->selectFont(font);
        return screen->textMetrics().tmHeight;
    };
    struct Case {
        const char* what;
        LogFont description;
        std::function<void(const FontPtr&)> check;
    };
    const Case cases[] = {
        { "a negative height is the pixel size", describe(-16, "Arial"),
            [](const FontPtr& f) { EXPECT_EQ(f->qfont().pixelSize(), 16); } },
        { "a positive height is the largest cell that fits", describe(19, "Arial"),
            [&](const FontPtr& f) {
                // The size found must fit in 19 and the next one must not, which proves it is the
                // largest without knowing the proportions of the font. The negative height asks
                // for exactly that next pixel size.
                const int size = f->qfont().pixelSize();
                EXPECT_LE(height(f), 19);
                EXPECT_GT(height(Font::create(describe(-(size + 1), "Arial"))), 19);
            } },
        { "a huge height is made at the largest size", describe(-2000000000, "Arial"),
            [](const FontPtr& f) { EXPECT_EQ(f->qfont().pixelSize(), 4096); } },
        { "0 asks for a default", describe(0, "Arial"),
            [](const FontPtr& f) { EXPECT_GT(f->qfont().pixelSize(), 0); } },
        { "700 is bold", describe(-16, "Arial", FW_BOLD),
            [](const FontPtr& f) { EXPECT_TRUE(QFontInfo(f->qfont()).bold()); } },
        { "400 is not", describe(-16, "Arial", FW_NORMAL),
            [](const FontPtr& f) { EXPECT_FALSE(QFontInfo(f->qfont()).bold()); } },
        { "Arial is the metric-compatible sans", describe(-16, "Arial"),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), "Liberation Sans"); } },
        { "Times New Roman is the serif", describe(-16, "Times New Roman"),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), "Liberation Serif"); } },
        { "Courier New is fixed pitch", describe(-13, "Courier New"),
            [&](const FontPtr& f) {
                screen->selectFont(f);
                // The narrowest and the widest letters take the same room only in a fixed-pitch
                // font.
                EXPECT_EQ(screen->textExtent("iiii").cx, screen->textExtent("WWWW").cx);
            } },
        { "an unknown face gives sans", describe(-16, "No Such Face"),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), familyOf("sans-serif")); } },
        { "no face, swiss: sans", describe(-16, "", FW_NORMAL, VARIABLE_PITCH | FF_SWISS),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), familyOf("sans-serif")); } },
        { "no face, roman: serif", describe(-16, "", FW_NORMAL, FF_ROMAN),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), familyOf("serif")); } },
        { "no face, modern: monospace", describe(-16, "", FW_NORMAL, FF_MODERN),
            [](const FontPtr& f) { EXPECT_EQ(familyOf(f->qfont()), familyOf("monospace")); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Font::create(c.description));
    }

    LogFont styled = describe(-16, "Arial");
    styled.lfItalic = styled.lfUnderline = styled.lfStrikeOut = 1;
    const QFont font = Font::create(styled)->qfont();
    EXPECT_TRUE(QFontInfo(font).italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
}

TEST(FontObjectTest, TheDescriptionReadBackIsTheOneCreated)
{
    LogFont asked = describe(-21, "Arial", 700, VARIABLE_PITCH | FF_SWISS);
    asked.lfItalic = 1;
    asked.lfCharSet = 2;
    asked.lfClipPrecision = 18;
    asked.lfQuality = 1;
    const FontPtr font = Font::create(asked);
    // Matching a real font must not write the substitute's name back into the description, so it
    // is forced before the comparison.
    font->realized();
    EXPECT_EQ(font->description(), asked) << "the face as asked, though another one draws it";
    // Holds only where Arial itself is not installed and another family draws it.
    EXPECT_NE(familyOf(font->qfont()), "Arial");

    const FontPtr long_ = Font::create(describe(-12, "A face name longer than thirty-one bytes"));
    // Face names keep 31 bytes, which ends this one just after the hyphen.
    EXPECT_EQ(long_->description().lfFaceName, "A face name longer than thirty-");
}

TEST(FontObjectTest, InstalledFacesHoldTheFamiliesAndTheirAliases)
{
    std::vector<std::string> faces = installedFaces();
    for (std::string& face : faces)
        std::transform(face.begin(), face.end(), face.begin(), ::tolower);
    // The names were lowered above because faces compare without regard to case. The first three
    // are expected as aliases even where other families draw them.
    for (const char* face : { "times new roman", "arial", "courier new", "liberation sans" })
        EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
    EXPECT_EQ(std::find(faces.begin(), faces.end(), "no such face"), faces.end());
}

TEST(FontObjectTest, FontPropertiesAreDescribedAtNinetySixPixelsPerInch)
{
    struct Case {
        const char* what;
        // Currency is an integer scaled by 10000, so 82500 is 8.25 points.
        std::int64_t points; // as currency
        com::SHORT weight;
        bool italic;
        LogFont expected;
    };
    LogFont italic = describe(-11, "Arial", 400);
    italic.lfItalic = 1;
    // A pixel height is points x 96 / 72: 12 points give 16, 9 give 12 and 8.25 give 11. It is
    // negative in the description because it is a character size.
    const Case cases[] = {
        { "12 points", 120000, com::FW_NORMAL, false, describe(-16, "Arial", 400) },
        { "9 points, bold", 90000, com::FW_BOLD, false, describe(-12, "Arial", 700) },
        { "8.25 points, italic", 82500, com::FW_NORMAL, true, italic },
    };
    for (const Case& c : cases) {
        com::FONTDESC desc;
        desc.name = u"Arial";
        desc.size.int64 = c.points;
        desc.weight = c.weight;
        desc.italic = c.italic;
        com::ComPtr<com::IFont> property;
        ASSERT_EQ(com::OleCreateFontIndirect(desc, com::IFont::iid, property.putVoid()), com::S_OK);
        // The size passes through the COM font and a QFont before it returns as a LogFont, so a
        // rounding error in either step shows here.
        EXPECT_EQ(logFontOf(com::toQFont(property.get())), c.expected) << c.what;
    }
}

TEST(FontObjectTest, TheSystemFontIsSixteenHighAsOnThePlatform)
{
    // The painter draws on the image and the context on the painter, so they are declared in this
    // order to be destroyed in reverse.
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    QtDc dc(painter);
    EXPECT_EQ(dc.textMetrics().tmHeight, 16);
    EXPECT_EQ(systemFont()->description().lfWeight, FW_BOLD);
    // selectFont returns the font that was selected before, which shows that no call was needed to
    // select this one.
    EXPECT_EQ(dc.selectFont(systemFont()), systemFont()) << "selected from the start";
}

TEST(FontObjectTest, DialogUnitsScaleByTheFontsLettersAndHeight)
{
    FakeDc dc;
    dc.selectFont(Font::create(describe(-16, "MS Sans Serif")));
    const DialogBaseUnits units = dialogBaseUnits(dc);
    // 52 x 8 / 26 = 16, and (16 + 1) / 2 = 8 in whole numbers.
    EXPECT_EQ(units.x, 8) << "52 letters of 8, averaged and halved, rounded";
    EXPECT_EQ(units.y, 16);
    // Horizontal units are quarters of x and vertical ones eighths of y: 50 x 8 / 4 = 100 and 14 x
    // 16 / 8 = 28.
    EXPECT_EQ(mapDialogRect({ 7, 7, 50, 14 }, units), (base::Rect { 14, 14, 100, 28 }));

    dc.selectFont(Font::create(describe(-13, "MS Sans Serif")));
    const DialogBaseUnits odd = dialogBaseUnits(dc);
    EXPECT_EQ(odd.x, 6) << "52 x 6 / 26 = 12, (12 + 1) / 2";
    // 3 x 6 / 4 = 4.5 rounds up to 5, and 5 x 13 / 8 = 8.125 rounds down to 8.
    EXPECT_EQ(mapDialogRect({ 0, 0, 3, 5 }, odd), (base::Rect { 0, 0, 5, 8 })) << "4.5 and 8.125";
}

TEST(FontObjectTest, FontObjectsAreCountedWhileAnythingHoldsThem)
{
    FakeDc dc; // made with the stock font, which stays
    // The count covers the whole process, so the test compares with this start value and not with
    // 0.
    const long before = Font::alive();
    {
        FontPtr a = Font::create(describe(-10, "Arial"));
        FontPtr b = Font::create(describe(-11, "Arial"));
        EXPECT_EQ(Font::alive(), before + 2);
        // The context now shares ownership of a, while b has no other holder and goes at the end
        // of the scope.
        dc.selectFont(a);
    }
    EXPECT_EQ(Font::alive(), before + 1) << "the selected one lives on";
    // Selecting another font drops the last reference to a. The system font was already counted at
    // the start.
    dc.selectFont(systemFont());
    EXPECT_EQ(Font::alive(), before);
}

} // namespace
} // namespace platform::win
