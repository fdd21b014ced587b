/*
 * Checks how a link turns a language id into text through the language source, and what plain
 * links, captions, published captions and string lists do when that text is missing, read-only or
 * out of reach. The fixture's tests share a source with two languages, Hungarian at index 0 and
 * English at index 1, and a capture of the message boxes raised on the way. A test stores texts
 * with Put, gives a link an id, then reads the text or counts signals. Changes travel from the
 * source to its links, and edits travel back through the links' setters.
 */
#include "base/languagelink.h"

#include "testlanguagesource.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives each test a source that knows ids 7 and 8 and has language 0 active. The source is
// declared after the capture and is therefore destroyed before it, so the capture is still there
// while the source goes away.
class LanguageLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = std::make_unique<TestLanguageSource>();
        // Put takes one text per language in index order: id 7 reads "hét" in language 0 and
        // "seven" in language 1.
        source->Put(7, {QStringLiteral("hét"), QStringLiteral("seven")});
        source->Put(8, {QStringLiteral("nyolc"), QStringLiteral("eight")});
        // A new source starts at -1, with no language active, and links have no text until an
        // index is chosen.
        source->SetActiveLanguage(0);
    }
    // The installed editor lives outside the fixture, so without this a test's editor would stay
    // in place for the tests that follow.
    void TearDown() override { qiro::SetInPlaceEditor({}); }

    MessageCapture capture;
    std::unique_ptr<TestLanguageSource> source;
};

TEST_F(LanguageLinkTest, IsActiveOnlyWithAnIdAndAnActiveSource)
{
    TZLanguageLink link;
    // Neither 0 nor a negative number counts as an id, even though the source is active here.
    for (int id : {0, -1}) {
        link.SetLanguageID(id);
        EXPECT_FALSE(link.IsActive()) << id;
        EXPECT_EQ(link.GetText(), QString()) << id;
    }
    link.SetLanguageID(7);
    EXPECT_TRUE(link.IsActive());
    // The link keeps its id; losing the active language is enough to take its text away.
    source->SetActiveLanguage(-1);
    EXPECT_FALSE(link.IsActive());
    EXPECT_EQ(link.GetText(), QString());
    source.reset();
    EXPECT_FALSE(link.IsActive());
}

TEST_F(LanguageLinkTest, CompositeTextsResolveOneLevelOfIds)
{
    const struct
    {
        const char *translation;
        const char *expected;
        // The ids found in the text, in order and with repeats; empty when the text is taken
        // literally.
        QStringList idParts;
    } cases[] = {
        {"7", "hét", {"7"}},
        {"7,8", "hét,nyolc", {"7", "8"}},
        {"8,7,8", "nyolc,hét,nyolc", {"8", "7", "8"}},
        {"7, 8", "7, 8", {}},
        {"7,x", "7,x", {}},
        {"7,", "7,", {}},
        {",7", ",7", {}},
        {"Mentés", "Mentés", {}},
        {"1.5", "1.5", {}},
        {"", "", {}},
    };
    TZLanguageLink link;
    link.SetLanguageID(100);
    // A text is a list of ids only if each piece between the commas is a bare number. "8,7,8"
    // becomes "nyolc,hét,nyolc", while the space in "7, 8" or the empty piece in "7," makes the
    // whole text literal, including the 7 that would be a valid id.
    for (const auto &c : cases) {
        // The text behind id 100 is swapped on each round while the link's id stays the same, so
        // the link has to look it up again instead of keeping its last answer.
        source->Put(100, {QString::fromUtf8(c.translation), QString()});
        EXPECT_EQ(link.GetText(), QString::fromUtf8(c.expected)) << c.translation;
        EXPECT_EQ(link.IdParts(), c.idParts) << c.translation;
    }
    // The texts of the parts are taken as they stand, even when they are ids again.
    source->Put(7, {QStringLiteral("8"), QString()});
    // Id 100 leads to 7, whose text is now "8". Resolving stops there; one more level would give
    // "nyolc".
    source->Put(100, {QStringLiteral("7"), QString()});
    EXPECT_EQ(link.GetText(), QStringLiteral("8"));
}

TEST_F(LanguageLinkTest, ALinkOfACompositeTextHearsOfChangesToItsParts)
{
    source->Put(100, {QStringLiteral("7,8"), QString()});
    TZLanguageLink composite, other;
    composite.SetLanguageID(100);
    other.SetLanguageID(8);
    ASSERT_EQ(composite.GetText(), QStringLiteral("hét,nyolc"));
    QStringList heard;
    // The text is read inside the signal, so the recorded value also proves that the source stores
    // the new text before it tells the link.
    QObject::connect(&composite, &TZLanguageLink::OnChange, [&] { heard << composite.GetText(); });
    // The link holds id 100, not 8. It is told because 8 occurs in the text of 100, and just once.
    source->SetTextByID(8, QStringLiteral("NYOLC"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("hét,NYOLC")});
    // An id that is not one of its parts leaves it alone.
    source->Put(9, {QStringLiteral("kilenc"), QString()});
    source->SetTextByID(9, QStringLiteral("KILENC"));
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(LanguageLinkTest, UnknownIdsRaiseFromALinkAndFallBackInACaption)
{
    // 7 is known and 999 is not. One unknown part makes the whole text fail; the link does not
    // return the half it could resolve.
    source->Put(100, {QStringLiteral("7,999"), QString()});
    TZLanguageLink link;
    link.SetLanguageID(100);
    EXPECT_THROW(link.GetText(), EZLanguageIdError);

    TZCaption caption;
    caption.SetDefCaption(QStringLiteral("Alap"));
    caption.SetLanguageID(100);
    // Drops whatever was reported while the caption was set up, so the list compared at the end
    // starts with the first GetText.
    capture.messages.clear();
    EXPECT_EQ(caption.GetText(), QStringLiteral("Alap")) << "unknown part id";
    caption.SetLanguageID(555);
    EXPECT_EQ(caption.GetText(), QStringLiteral("Alap")) << "unknown own id";
    // The messages name the caption's own id: the missing part 999 is reported as 100.
    EXPECT_EQ(capture.texts(),
              (QStringList{"Language id not found:\r\n100", "Language id not found:\r\n555"}));
}

TEST_F(LanguageLinkTest, UntranslatedTextsFallBackToTheDefaultElseTheFirstLanguage)
{
    // English has no text for 20, 21 and the parts of 22; 23 is empty everywhere.
    source->Put(20, {QStringLiteral("&Fájl"), QString()});
    source->Put(21, {QStringLiteral("Súgó"), QString()});
    source->Put(22, {QStringLiteral("20,21"), QString()});
    source->Put(23, {QString(), QString()});
    source->Put(24, {QStringLiteral("20,7"), QStringLiteral("20,7")});
    source->SetActiveLanguage(1);

    // A plain link without text in the active language takes the first language's. A caption puts
    // its default caption before that, if it has one, and a text in the active language beats
    // both: id 7 gives "seven", not "Hét".
    const struct
    {
        int id;
        const char *defCaption;
        const char *link;     // a plain link: no default text of its own
        const char *caption;  // a caption with defCaption
    } cases[] = {
        {20, "&File", "&Fájl", "&File"},
        {21, "", "Súgó", "Súgó"},
        {22, "", "&Fájl,Súgó", "&Fájl,Súgó"},
        {23, "Üres", "", "Üres"},
        {24, "", "&Fájl,seven", "&Fájl,seven"},
        {7, "Hét", "seven", "seven"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TZLanguageLink link;
        link.SetLanguageID(c.id);
        // Fallback works per id. For 22 the missing English text becomes "20,21", and each part
        // then falls back by itself. In 24 only part 20 lacks English, so the result mixes the
        // languages: "&Fájl,seven".
        EXPECT_EQ(link.GetText(), QString::fromUtf8(c.link));
        TZCaption caption;
        caption.SetDefCaption(QString::fromUtf8(c.defCaption));
        caption.SetLanguageID(c.id);
        EXPECT_EQ(caption.GetText(), QString::fromUtf8(c.caption));
    }

    // A list link shows its design-time items, never an empty list.
    TZLangStrings strings;
    strings.SetDefaultItems({QStringLiteral("Open"), QStringLiteral("Closed")});
    // English is active and has no text for 25. A plain link would fall back to "Nyitott,Zárt",
    // but the list keeps its design-time items until language 0 is active.
    source->Put(25, {QStringLiteral("Nyitott,Zárt"), QString()});
    strings.SetLanguageID(25);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"Open", "Closed"}));
    source->SetActiveLanguage(0);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"Nyitott", "Zárt"}));
    // A missing translation is an ordinary state and raises no message, unlike an unknown id.
    EXPECT_TRUE(capture.messages.isEmpty()) << capture.texts().join(u'|').toStdString();
}

TEST_F(LanguageLinkTest, SetTextWritesOnlyThroughAnActiveWritableLink)
{
    TZLanguageLink link;
    link.SetLanguageID(7);
    link.SetText(QStringLiteral("HÉT"));
    EXPECT_EQ(source->GetTextByID(7), QStringLiteral("HÉT"));

    link.SetReadOnly(true);
    link.SetText(QStringLiteral("read-only"));
    EXPECT_EQ(source->GetTextByID(7), QStringLiteral("HÉT"));

    link.SetReadOnly(false);
    source->SetActiveLanguage(-1);
    link.SetText(QStringLiteral("inactive"));
    // Language 0 has to be active again before the check, so that it reads the same text as the
    // checks above.
    source->SetActiveLanguage(0);
    EXPECT_EQ(source->GetTextByID(7), QStringLiteral("HÉT"));
}

TEST_F(LanguageLinkTest, SettersNotifyOnlyOnAChangeAndAssignCopies)
{
    TZCaption a;
    int changing = 0, changed = 0;
    QObject::connect(&a, &TZLanguageLink::OnChanging, [&] { ++changing; });
    // Both counters being equal inside OnChange means that the matching OnChanging has already
    // run.
    QObject::connect(&a, &TZLanguageLink::OnChange, [&] {
        ++changed;
        EXPECT_EQ(changing, changed) << "OnChanging comes first";
    });
    // Two of these five calls change something: the first id 7 and the first "x". The repeats, and
    // setting read-only to the false it already has, must stay silent.
    a.SetLanguageID(7);
    a.SetLanguageID(7);
    a.SetReadOnly(false);
    a.SetDefCaption(QStringLiteral("x"));
    a.SetDefCaption(QStringLiteral("x"));
    EXPECT_EQ(changed, 2);

    TZCaption b;
    b.SetLanguageID(8);
    b.SetDefCaption(QStringLiteral("Bezár"));
    b.SetReadOnly(true);
    // The read-only flag is copied along with the caption. SetDefCaption is refused on a read-only
    // caption, so a copy that set the flag first and then used that setter would lose "Bezár".
    a.Assign(b);
    EXPECT_EQ(a.LanguageID(), 8);
    EXPECT_TRUE(a.ReadOnly());
    EXPECT_EQ(a.DefCaption(), QStringLiteral("Bezár")) << "read-only taken over must not block the copy";
}

TEST_F(LanguageLinkTest, CaptionStripsTheFirstOccurrenceOfStripText)
{
    TZCaption caption;
    caption.SetStripText(QStringLiteral("&"));
    // Just the first "&" goes; the one before "új" stays.
    caption.SetDefCaption(QStringLiteral("&Mentés &új"));
    EXPECT_EQ(caption.DefCaption(), QStringLiteral("Mentés &új"));

    // An empty strip text switches stripping off, so the "&" survives.
    caption.SetStripText(QString());
    caption.SetDefCaption(QStringLiteral("&A"));
    EXPECT_EQ(caption.DefCaption(), QStringLiteral("&A"));

    caption.SetReadOnly(true);
    caption.SetDefCaption(QStringLiteral("blocked"));
    EXPECT_EQ(caption.DefCaption(), QStringLiteral("&A"));

    // Not active: SetText goes to the default caption; active: to the source.
    caption.SetReadOnly(false);
    caption.SetStripText(QStringLiteral("..."));
    // The id is still 0, so the text lands in the default caption. With id 8 the same call writes
    // to the source and leaves the default caption as it was. The strip text is applied on both
    // routes.
    caption.SetText(QStringLiteral("Keresés..."));
    EXPECT_EQ(caption.DefCaption(), QStringLiteral("Keresés"));
    caption.SetLanguageID(8);
    caption.SetText(QStringLiteral("Nyolc..."));
    EXPECT_EQ(source->GetTextByID(8), QStringLiteral("Nyolc"));
    EXPECT_EQ(caption.DefCaption(), QStringLiteral("Keresés"));
}

TEST_F(LanguageLinkTest, PublishedCaptionSetsTheTargetsProperty)
{
    // A bare QObject with its built-in objectName property is enough as a target, so the test
    // needs no widgets.
    auto target = std::make_unique<QObject>();
    TZPublishedCaption caption(target.get(), QStringLiteral("objectName"));
    caption.SetDefCaption(QStringLiteral("Alapérték"));
    EXPECT_EQ(target->objectName(), QStringLiteral("Alapérték")) << "not active: the default caption";

    caption.SetLanguageID(7);
    EXPECT_EQ(target->objectName(), QStringLiteral("hét"));
    // From here to the end of the source no call is made on the caption. The language switch, the
    // text change and the source's destruction each reach it as notifications, and it writes the
    // property anew each time.
    source->SetActiveLanguage(1);
    EXPECT_EQ(target->objectName(), QStringLiteral("seven"));
    source->SetTextByID(7, QStringLiteral("Seven"));
    EXPECT_EQ(target->objectName(), QStringLiteral("Seven"));

    source.reset();
    EXPECT_EQ(target->objectName(), QStringLiteral("Alapérték"));

    // A gone target and an unknown property are left alone.
    target.reset();
    // The caption still refers to the destroyed target, so getting through this call is the whole
    // check.
    caption.SetDefCaption(QStringLiteral("más"));
    QObject other;
    TZPublishedCaption unknown(&other, QStringLiteral("noSuchProperty"));
    unknown.SetDefCaption(QStringLiteral("x"));
    EXPECT_EQ(other.objectName(), QString());
}

TEST_F(LanguageLinkTest, CanEditFollowsTranslationModeAndReadOnlyFlags)
{
    TZLanguageLink link;
    link.SetLanguageID(7);
    // Editing needs four things at once: an active link, a source in translation mode, a link that
    // is not read-only and a source that is not read-only. Each later step breaks one of them
    // while the others hold, so a false answer has a single cause.
    EXPECT_FALSE(link.CanEdit()) << "not in translation mode";
    source->SetEditable(true);
    EXPECT_TRUE(link.CanEdit());
    link.SetReadOnly(true);
    EXPECT_FALSE(link.CanEdit());
    link.SetReadOnly(false);
    source->SetReadOnly(true);
    EXPECT_FALSE(link.CanEdit());
    source->SetReadOnly(false);
    source->SetActiveLanguage(-1);
    EXPECT_FALSE(link.CanEdit());
}

TEST_F(LanguageLinkTest, EditUsesOnEditingOrTheInstalledEditor)
{
    source->SetEditable(true);
    TZLanguageLink link;
    link.SetLanguageID(8);
    QObject control;

    QStringList steps;
    qiro::InPlaceEditor editor;
    // Edit works in two phases. While prepare runs, the link counts as opening and refuses another
    // edit; showModal follows with that mark cleared and Editing set on the source until it
    // returns.
    editor.prepare = [&](TZLanguageLink *l, QObject *c) {
        EXPECT_EQ(l, &link);
        EXPECT_EQ(c, &control);
        EXPECT_FALSE(link.CanEdit()) << "no other edit while the editor opens";
        steps.append(QStringLiteral("prepare"));
    };
    editor.showModal = [&] {
        EXPECT_TRUE(source->Editing());
        EXPECT_TRUE(link.CanEdit());
        steps.append(QStringLiteral("show"));
    };
    qiro::SetInPlaceEditor(editor);
    link.Edit(&control);
    EXPECT_EQ(steps, (QStringList{"prepare", "show"}));
    EXPECT_FALSE(source->Editing());

    // Failures leave neither the opening flag nor Editing set.
    editor.prepare = [](TZLanguageLink *, QObject *) { throw Exception(QStringLiteral("prepare failed")); };
    qiro::SetInPlaceEditor(editor);
    EXPECT_THROW(link.Edit(&control), Exception);
    // CanEdit being true again shows that the opening mark was cleared although prepare threw. A
    // mark left behind would block later edits of this link.
    EXPECT_TRUE(link.CanEdit());
    editor.prepare = [](TZLanguageLink *, QObject *) {};
    editor.showModal = [] { throw Exception(QStringLiteral("show failed")); };
    qiro::SetInPlaceEditor(editor);
    EXPECT_THROW(link.Edit(&control), Exception);
    // Editing was set when showModal threw, so it has to be reset on the way out of the exception
    // too.
    EXPECT_FALSE(source->Editing());

    // OnEditing replaces the editor altogether.
    QObject *sender = nullptr;
    int editedId = 0;
    source->OnEditing = [&](QObject *s, int id) {
        sender = s;
        editedId = id;
    };
    // The editor whose showModal throws is still installed, so this call would throw if Edit used
    // it.
    link.Edit(&control);
    EXPECT_EQ(sender, &link);
    EXPECT_EQ(editedId, 8);
}

TEST(SepStringList, SplitsAndJoinsAtTheSeparator)
{
    // The separator ends an item rather than standing between two. "a,b" and "a,b," both hold two
    // items, and the text read back has a comma after each one. A lone "," is therefore one empty
    // item, while an empty text has none. Spaces belong to the items, and a NUL character ends the
    // text, which drops "c,d".
    const struct
    {
        QString text;
        QStringList items;
        QString textOut;
    } cases[] = {
        {QStringLiteral("a,,b,"), {"a", "", "b"}, QStringLiteral("a,,b,")},
        {QStringLiteral("a,b"), {"a", "b"}, QStringLiteral("a,b,")},
        {QStringLiteral(" a , b"), {" a ", " b"}, QStringLiteral(" a , b,")},
        {QStringLiteral(","), {""}, QStringLiteral(",")},
        {QString(), {}, QString()},
        {QStringLiteral("a,b") + QChar(0) + QStringLiteral("c,d"), {"a", "b"}, QStringLiteral("a,b,")},
    };
    for (const auto &c : cases) {
        TZSepStringList list;
        int changes = 0;
        // Set before the fill, so three items must give one call rather than three, and an empty
        // text gives one as well.
        list.OnChange = [&] { ++changes; };
        list.SetText(c.text);
        EXPECT_EQ(list.Items(), c.items) << qPrintable(c.text);
        EXPECT_EQ(list.Text(), c.textOut) << qPrintable(c.text);
        EXPECT_EQ(changes, 1) << "one change per fill";
    }
    // With another separator the comma is an ordinary character.
    TZSepStringList semicolons(nullptr, QLatin1Char(';'));
    semicolons.SetText(QStringLiteral("x,y;z"));
    EXPECT_EQ(semicolons.Items(), (QStringList{"x,y", "z"}));
}

TEST(SepStringList, AnItemOutsideTheListReadsError)
{
    MessageCapture capture;
    TZLangStrings owner;
    // There is no source in this test; the id matters because the list puts its owner's id into
    // the error message.
    owner.SetLanguageID(31);
    owner.DefaultItems().SetText(QStringLiteral("a,b,c"));
    EXPECT_EQ(owner.DefaultItems().Get(1), QStringLiteral("b"));
    EXPECT_TRUE(capture.messages.isEmpty());
    // Valid indexes are 0 to 2. Reading past either end returns the word ERROR and raises one
    // message for each read, through Get and operator[] alike.
    EXPECT_EQ(owner.DefaultItems().Get(5), QStringLiteral("ERROR"));
    EXPECT_EQ(owner.DefaultItems()[-1], QStringLiteral("ERROR"));
    EXPECT_EQ(capture.texts(), (QStringList{"Multiple text language id invalid:\r\n31 (index: 5)",
                                            "Multiple text language id invalid:\r\n31 (index: -1)"}));
}

TEST_F(LanguageLinkTest, LangStringsShowTheTranslatedItems)
{
    source->Put(12, {QStringLiteral("alma"), QStringLiteral("apple")});
    source->Put(13, {QStringLiteral("körte"), QStringLiteral("pear")});
    // Two steps lie behind the items: "12,13" resolves to "alma,körte", and the comma that joins
    // the parts then splits that text into items.
    source->Put(50, {QStringLiteral("12,13"), QStringLiteral("12,13")});

    TZLangStrings strings;
    strings.SetDefaultItems({QStringLiteral("Alma"), QStringLiteral("Körte")});
    int changes = 0;
    QObject::connect(&strings, &TZLanguageLink::OnChange, [&] { ++changes; });
    strings.SetLanguageID(50);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"alma", "körte"}));
    source->SetActiveLanguage(1);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"apple", "pear"}));
    // One change for the id and one for the language; reading the strings adds none.
    EXPECT_EQ(changes, 2);

    // Not active: the design-time items.
    source->SetActiveLanguage(-1);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"Alma", "Körte"}));

    // Losing the id tells the control too, so it shows the default items again.
    source->SetActiveLanguage(0);
    // The language switches above have raised the count, so just the effect of dropping the id is
    // measured.
    const int before = changes;
    strings.SetLanguageID(0);
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(strings.GetStrings().Items(), (QStringList{"Alma", "Körte"}));
}

TEST_F(LanguageLinkTest, LangStringsWithAnUnknownIdShowTheDefaultItemsAfterAnErrorBox)
{
    TZLangStrings strings;
    strings.SetDefaultItems({QStringLiteral("egy"), QStringLiteral("kettő")});
    strings.SetLanguageID(404);
    // Setting the id already looks the text up, so the box appears before the items are read. The
    // size is asserted first because the next lines index into the list.
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_EQ(capture.messages[0].first, qiro::MessageBoxKind::Error);
    EXPECT_EQ(capture.messages[0].second, QStringLiteral("Language id not found: 404"));
    EXPECT_EQ(strings.LangItems().Items(), (QStringList{"egy", "kettő"}));
}

TEST_F(LanguageLinkTest, LangStringsWriteEditedItemsToTheSource)
{
    source->Put(60, {QStringLiteral("a,b,"), QString()});
    TZLangStrings strings;
    strings.SetLanguageID(60);
    // The items are stored with a comma after each, as "x,y,", and come back as two items with no
    // empty third.
    strings.SetLangItems({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(source->GetTextByID(60), QStringLiteral("x,y,"));
    EXPECT_EQ(strings.LangItems().Items(), (QStringList{"x", "y"}));

    strings.SetReadOnly(true);
    strings.SetLangItems({QStringLiteral("z")});
    EXPECT_EQ(source->GetTextByID(60), QStringLiteral("x,y,"));
    EXPECT_EQ(strings.DefaultItems().Items(), (QStringList{"z"})) << "read-only: the default items take it";
    // Unlike SetLangItems, this setter honours the read-only flag, so "z" stays.
    strings.SetDefaultItems({QStringLiteral("ignored")});
    EXPECT_EQ(strings.DefaultItems().Items(), (QStringList{"z"}));

    TZLangStrings copy;
    copy.Assign(strings);
    EXPECT_EQ(copy.LanguageID(), 60);
    EXPECT_EQ(copy.DefaultItems().Items(), (QStringList{"z"}));
    // The copy is active with id 60, so it shows the source's texts and not the default item "z"
    // it took over.
    EXPECT_EQ(copy.GetStrings().Items(), (QStringList{"x", "y"}));
}

} // namespace
