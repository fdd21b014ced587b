// The country-bound partner registers against the reference server: counties and
// settlements with their duplicate rules across countries and deleted rows, forenames
// with their gender, name conversion rules with their indicator columns and the
// coupling of type and gender, driven by keys and clicks.

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/countryregisters.h"
#include "crm/postcodes.h"
#include "crmregisterfixture.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace crmregistertest;

namespace {

// Runs the registers of counties, settlements, forenames, name rules and postcodes through their
// windows and compares the result with the database. A test normally names the tables it will
// change, logs in, and opens a register or chooser with a handler that acts as the user. Modal
// dialogs nest, so each inner handler is armed just before the key or click that opens its dialog,
// and its results travel out through captured locals. The shared message list gathers the
// refusals, and is copied before the first accepted Ok so that later messages stay out of it.
class CountryRegisters : public CrmRegisterSuite
{
};

// A click on the radio button's own text (the middle of a wide button is no hit).
void clickRadio(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

} // namespace

TEST(RuleTypeAndGender, GoTogether)
{
    // The flag says which of the two values the user has just changed; that one is kept and the
    // other gives way. For type 2 with gender 0, a changed type turns the gender into 2, whereas
    // for type 0 with gender 2, a changed gender turns the type into 2.
    struct Case
    {
        int type, gender;
        bool typeChanged;
        int wantType, wantGender;
    } cases[] = {
        {2, 0, true, 2, 2},  // a company has no gender
        {0, 2, true, 0, 0},  // a private person without a gender becomes male
        {1, 1, true, 1, 1},  // a sole trader keeps the gender
        {0, 2, false, 2, 2}, // "not interpreted" makes a company
        {2, 1, false, 0, 1}, // a gender makes a private person of a company
        {1, 0, false, 1, 0}, // a sole trader keeps the type
    };
    for (const Case &c : cases) {
        // The function alters both arguments in place, so it works on copies and the original pair
        // remains available for the failure message.
        int type = c.type, gender = c.gender;
        qiro::crm::CoupleRuleTypeAndGender(type, gender, c.typeChanged);
        EXPECT_EQ(type, c.wantType) << c.type << '/' << c.gender << '/' << c.typeChanged;
        EXPECT_EQ(gender, c.wantGender) << c.type << '/' << c.gender << '/' << c.typeChanged;
    }
}

TEST_F(CountryRegisters, ACountyNameIsUniqueAcrossCountriesAndDeletedRowsAndANewOneIsStored)
{
    keepRows(QStringLiteral("county"));
    // params_name holds the texts of several registers, so the condition limits what is kept to
    // the counties' rows.
    keepRows(QStringLiteral("params_name"), QStringLiteral("table_id = 'COUNTY'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names, refusals;
    openRegister<Tcounty_frm>([&](Tcounty_frm *w) {
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("ce_country_code"))->text(), QStringLiteral("Magyarország"));
        // Read before the dialog opens, so the list shows the seeded live counties without the new
        // one. The deleted county is absent here, yet its name is refused below.
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        OnModalWindow<Tcounty_insupd_frm> dialog([&](Tcounty_insupd_frm *d) {
            auto *country = d->findChild<QLineEdit *>(QStringLiteral("e_country_code"));
            EXPECT_TRUE(country->isReadOnly());
            EXPECT_EQ(country->text(), QStringLiteral("Magyarország"));
            // Three blanks count as no description. A refused Ok leaves the dialog open, which is
            // why one handler can try one wrong name after another.
            typeInto(d, "e_description", QStringLiteral("   "));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The register lists this name as "Pest"; the refusal shows that the duplicate check
            // ignores case.
            typeInto(d, "e_description", QStringLiteral("PEST"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_description", QStringLiteral("komárom-esztergom")); // deleted
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "e_description", QStringLiteral("Bács-Kiskun"));
            typeInto(d, "m_memo", QStringLiteral("Alföld"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // The key press returns once the dialog has closed, so the checks after it already see the
        // stored county as the current row.
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Bács-Kiskun"));
    });
    EXPECT_EQ(names, (QStringList{"Budapest", "Győr-Moson-Sopron", "Pest"}));
    EXPECT_EQ(refusals,
              (QStringList{"Description required!", "Duplicated description!", "Duplicated description!"}));
    // A county lives in two places, its own row and a text row per language that also carries the
    // memo; the join proves that both were written and belong together.
    EXPECT_EQ(stored(QStringLiteral("select c.country_code_id || '/' || p.description || '/' || p.memo from county c, "
                                    "params_name p where p.table_id = 'COUNTY' and p.lang_id = 1 and p.record_id = "
                                    "c.county_id and c.description = 'Bács-Kiskun'")),
              QStringLiteral("1/Bács-Kiskun/Alföld"));
    // Neither the refused attempts nor the successful one may leave a record lock behind.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

TEST_F(CountryRegisters, ASettlementIsChosenStoredUnderBothNamesAndDeletedAndRestored)
{
    keepRows(QStringLiteral("domiciliation"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    OnModalWindow<Tdomiciliation_frm> user([&](Tdomiciliation_frm *w) {
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Győr"));
        OnModalWindow<Tdomiciliation_insupd_frm> dialog([&](Tdomiciliation_insupd_frm *d) {
            // The name belongs to a deleted settlement and is typed in small letters, so one
            // attempt covers deleted rows for the duplicate rule.
            typeInto(d, "e_description", QStringLiteral("óbuda")); // deleted settlement
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "e_description", QStringLiteral("Pécs"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::click(w->b_new_rec);
        EXPECT_TRUE(dialog.answered());
        // After the insert the new settlement is the focused row, so Return chooses "Pécs",
        // although the chooser was opened with the filter "győ".
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    // The name goes in as the filter and comes back as the choice: "győ" leads to the row "Győr",
    // and the new settlement's name replaces the text when the chooser returns.
    QString name = QStringLiteral("győ");
    const int chosen = ChooseSettlement(0, QStringLiteral("Magyarország"), name, 1);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_EQ(name, QStringLiteral("Pécs"));
    EXPECT_EQ(stored(QStringLiteral("select domiciliation || '/' || domiciliation_name || '/' || country_code_id "
                                    "from domiciliation where domiciliation_id = %1")
                         .arg(chosen)),
              QStringLiteral("Pécs/Pécs/1"));

    // Delete, then restore with "Deleted too".
    for (const char *expected : {"y", "-"}) {
        openRegister<Tdomiciliation_frm>([&](Tdomiciliation_frm *w) {
            // The Delete key toggles. The first pass marks the row as deleted, expecting "y"; on
            // the second pass the row is hidden until deleted ones are shown, and the same key
            // clears the mark, which the query turns into "-".
            if (QLatin1String(expected) == QLatin1String("-"))
                w->cbx_deleted_too->click();
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DOMICILIATION_ID"), chosen));
            // The answer to the question is supplied afresh on each pass, right before the key
            // that raises it.
            dialogs.answers = {mrYes};
            qiro::test::pressKey(w->tv, Qt::Key_Delete);
        });
        EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from domiciliation where domiciliation_id = %1")
                             .arg(chosen)),
                  QLatin1String(expected));
    }
}

TEST_F(CountryRegisters, AForenameShowsItsGenderAndANewOneIsMaleUnlessChanged)
{
    keepRows(QStringLiteral("forename"));
    keepRows(QStringLiteral("params_name"), QStringLiteral("table_id = 'FORENAME'"));
    // A forename with no gender is added for this test: its dialog must open with neither button
    // chosen, and its gender column must stay empty.
    serverSql(QStringLiteral("insert into forename (forename_id, gender, country_code_id) values (4, null, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FORENAME', 1, 4, 'Kim')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names, genders, refusals;
    bool maleFirst = false, emptyGenderUnchecked = false;
    openRegister<Tforename_frm>([&](Tforename_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        genders = columnTexts(w, QStringLiteral("GENDER_DESC"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("FORENAME_ID"), 4)); // no gender
        OnModalWindow<Tforename_insupd_frm> view([&](Tforename_insupd_frm *d) {
            // A missing gender must not be shown as male, the preset of a new forename, or saving
            // such a row could store a gender nobody chose.
            emptyGenderUnchecked = !d->rb_male->isChecked() && !d->rb_female->isChecked();
            d->reject();
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
        OnModalWindow<Tforename_insupd_frm> dialog([&](Tforename_insupd_frm *d) {
            maleFirst = d->rb_male->isChecked();
            // Differs from the seeded "János" in case alone, including the accented letter, so the
            // comparison must fold case beyond plain ASCII.
            typeInto(d, "e_description", QStringLiteral("JÁNOS"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "e_description", QStringLiteral("Réka"));
            clickRadio(d->rb_female);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->tv->CellText(w->tv->FocusedRowIndex(), w->tv->ColumnByFieldName(QStringLiteral("GENDER_DESC"))->Index()),
                  QStringLiteral("Female"));
    });
    // The names in Hungarian order on every machine ("Á" with the "A"s), each beside its
    // own gender.
    EXPECT_EQ(names, (QStringList{"Ágnes", "D'Artagnan", "János", "Kim"}));
    // Both columns were read row by row, so the position of a name also finds its gender; equal
    // sizes are asserted first because the lookup below relies on that.
    ASSERT_EQ(genders.size(), names.size());
    EXPECT_EQ(genders.at(names.indexOf(QStringLiteral("Kim"))), QString());
    EXPECT_TRUE(maleFirst);
    EXPECT_TRUE(emptyGenderUnchecked);
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    // The chosen button is stored as the letter F, while the grid shows the word. The country,
    // never entered in the dialog, is stored as 1.
    EXPECT_EQ(stored(QStringLiteral("select f.gender || '/' || f.country_code_id from forename f, params_name p where "
                                    "p.table_id = 'FORENAME' and p.record_id = f.forename_id and p.description = "
                                    "'Réka'")),
              QStringLiteral("F/1"));
}

TEST_F(CountryRegisters, ANameRuleOpensAsACompanyIsRefusedTwiceInACountryAndIsStoredWithItsOptions)
{
    keepRows(QStringLiteral("cus_name_conv_rules"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals, caseColumn;
    bool companyWithoutGender = false, maleMakesPerson = false;
    QStringList marked;
    openRegister<Tcus_name_conv_rules_frm>([&](Tcus_name_conv_rules_frm *w) {
        OnModalWindow<Tcus_name_conv_rules_insupd_frm> dialog([&](Tcus_name_conv_rules_insupd_frm *d) {
            // What Ok asks for is marked: the text in its empty colour, the country filled in.
            for (const char *name : {"eb_description", "cmbe_country_code"}) {
                // A box that is missing or carries no required mark adds nothing to the list, so
                // the comparison at the end names what is absent instead of crashing here.
                auto *box = d->findChild<QLineEdit *>(QLatin1String(name));
                const TZCustomRequiredField *mark = box ? GetRequiredField(box) : nullptr;
                if (mark && mark->Required())
                    marked << QLatin1String(name);
            }
            // The number is in blue-green-red order, so its low byte FF is the red part and the
            // colour is a light red.
            const bool emptyColoured = d->findChild<QLineEdit *>(QStringLiteral("eb_description"))->palette().color(
                                           QPalette::Base) == qiro::ColorFromBGR(0xB0B0FF);
            if (emptyColoured)
                marked << QStringLiteral("empty colour");
            companyWithoutGender = d->rb_type[2]->isChecked() && d->rb_gender_nondefined->isChecked();
            // Choosing a gender while the type is still company must switch the type to private
            // person, the same coupling that the table test checks without a window.
            clickRadio(d->rb_gender_male);
            maleMakesPerson = d->rb_type[0]->isChecked();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no description
            typeInto(d, "eb_description", QStringLiteral("kFT")); // exists in any case
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.texts;
            typeInto(d, "eb_description", QStringLiteral("Alapítvány"));
            // Going back to company also clears the male gender chosen earlier, which is why the
            // stored gender reads "-" and the grid's gender name is empty.
            clickRadio(d->rb_type[2]);
            clickRadio(d->rb_OPT_WHOLE_WORDS_ONLY);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        caseColumn << w->CurrentValue(QStringLiteral("DESCRIPTION")).toString()
                   << w->CurrentValue(QStringLiteral("OPT_IGNORE_CASE_INDICATOR")).toString()
                   << w->CurrentValue(QStringLiteral("CUS_GENDER_NAME")).toString()
                   << w->CurrentValue(QStringLiteral("CUS_TYPE_NAME")).toString();
    }, [] { ShowCusNameConvRules(); });
    // Both flags start as false, so a dialog that never opened would fail here too.
    EXPECT_TRUE(companyWithoutGender);
    EXPECT_TRUE(maleMakesPerson);
    EXPECT_EQ(marked, (QStringList{"eb_description", "cmbe_country_code", "empty colour"}));
    EXPECT_EQ(refusals, (QStringList{"Megnevezés kötelező!", "Duplicated description!"}));
    // The indicator column reads N although the rule is stored with opt_ignore_case = y: the grid
    // states whether case matters, the table whether it is ignored.
    EXPECT_EQ(caseColumn, (QStringList{"Alapítvány", "N", "", "Társas vállalkozás"}));
    // The joined text reads in column order: country 1, type T, no gender, whole words y, no
    // starts-with, ignore case y. The last one was not clicked, so it comes from the dialog's own
    // preset.
    EXPECT_EQ(stored(QStringLiteral("select country_code_id || cus_type || coalesce(cus_gender, '-') || "
                                    "coalesce(opt_whole_words_only, '-') || coalesce(opt_starts_with, '-') || "
                                    "coalesce(opt_ignore_case, '-') from cus_name_conv_rules where description = "
                                    "'Alapítvány'")),
              QStringLiteral("1T-y-y"));
}

TEST_F(CountryRegisters, ThePostcodeChooserFiltersSortsAndGivesBackSettlementAndCounty)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList zips, settlements;
    OnModalWindow<Tpostcode_frm> user([&](Tpostcode_frm *w) {
        zips = columnTexts(w, QStringLiteral("ZIP_CODE"));
        w->LocateBy(QStringLiteral("ZIP_CODE"), QStringLiteral("1117"));
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    TPostcodeChoice choice;
    choice.zipCode = QStringLiteral("11");
    // The last argument picks the filter: true goes by the postcode text, so "11" leaves 1111 and
    // 1117; false goes by the settlement text. Return on 1117 gives back its id, 2, and fills the
    // rest of the structure.
    const int chosen = ChoosePostcode(0, choice, true);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(zips, (QStringList{"1111", "1117"}));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(choice.countryId, 1);
    EXPECT_EQ(choice.settlement, QStringLiteral("Budapest"));
    EXPECT_EQ(choice.county, QStringLiteral("Budapest"));
    EXPECT_EQ(choice.settlementId, 1);
    EXPECT_EQ(choice.countyId, 1);

    // By settlement: only that settlement's postcodes; Cancel leaves everything as it was.
    OnModalWindow<Tpostcode_frm> cancel([&](Tpostcode_frm *w) {
        settlements = columnTexts(w, QStringLiteral("DOMICILIATION"));
        w->reject();
    });
    TPostcodeChoice other;
    other.settlement = QStringLiteral("győ");
    // The id passed in, 7, comes back when the chooser is cancelled, so a caller can assign the
    // result without asking whether anything was chosen.
    EXPECT_EQ(ChoosePostcode(7, other, false), 7);
    ASSERT_TRUE(cancel.answered());
    EXPECT_EQ(settlements, QStringList{"Győr"});
    EXPECT_EQ(other.settlement, QStringLiteral("győ"));
    EXPECT_EQ(other.settlementId, 0);
}

// Another area's postcode and city fields choose here by name: the register opens
// filtered by the field's text, and its choice fills both texts.
TEST_F(CountryRegisters, APostcodeAndCityAreChosenForAnotherAreasFields)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The call below finds the chooser by module and name, so the openers have to be registered
    // first.
    RegisterPostcodeOpeners();
    QStringList settlements;
    OnModalWindow<Tpostcode_frm> user([&](Tpostcode_frm *w) {
        settlements = columnTexts(w, QStringLiteral("DOMICILIATION"));
        w->LocateBy(QStringLiteral("ZIP_CODE"), QStringLiteral("2000"));
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    QString postcode = QStringLiteral("9999"), city = QStringLiteral("Szent");
    // The variants carry addresses of the two strings, and the chooser writes through them, so
    // both must outlive the call. With false as the last value it filters by the city "Szent"; the
    // postcode 9999, which would match nothing here, plays no part and is overwritten.
    EXPECT_TRUE(TModuleOpeners::Call(
        nullptr, QStringLiteral("ChoosePostcode"),
        {QVariant::fromValue<void *>(&postcode), QVariant::fromValue<void *>(&city), false},
        QStringLiteral("crm")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(settlements, QStringList{"Szentendre"});
    EXPECT_EQ(postcode, QStringLiteral("2000"));
    EXPECT_EQ(city, QStringLiteral("Szentendre"));
    // Cancel leaves both texts.
    OnModalWindow<Tpostcode_frm> cancel([](Tpostcode_frm *w) { w->reject(); });
    // The return value tells a choice from a cancel, and after a cancel the texts of the first
    // choice are still in place.
    EXPECT_FALSE(TModuleOpeners::Call(
        nullptr, QStringLiteral("ChoosePostcode"),
        {QVariant::fromValue<void *>(&postcode), QVariant::fromValue<void *>(&city), true},
        QStringLiteral("crm")));
    ASSERT_TRUE(cancel.answered());
    EXPECT_EQ(postcode + u'|' + city, QStringLiteral("2000|Szentendre"));
}

TEST_F(CountryRegisters, APostcodeNeedsSettlementCountyAndANewCombination)
{
    // The new postcode would be one more of Győr for the chooser's case.
    keepRows(QStringLiteral("postcode"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals, missingSettlement;
    openRegister<Tpostcode_frm>([&](Tpostcode_frm *w) {
        missingSettlement = columnTexts(w, QStringLiteral("DOMICILIATION"));
        OnModalWindow<Tpostcode_insupd_frm> dialog([&](Tpostcode_insupd_frm *d) {
            // Ok checks in a fixed order, settlement, then county, then the duplicate, so each
            // click after filling one gap brings up the next refusal.
            typeInto(d, "e_zip_code", QStringLiteral("9021"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no settlement
            OnModalWindow<Tdomiciliation_frm> settlement([&](Tdomiciliation_frm *s) {
                ASSERT_TRUE(s->LocateBy(QStringLiteral("DOMICILIATION_ID"), 2));
                qiro::test::pressKey(s->tv, Qt::Key_Return);
            });
            // The edit button's handler is called directly. It opens another register modally, so
            // the handler that picks the row is armed beforehand.
            d->sme_domiciliationButtonClick();
            EXPECT_TRUE(settlement.answered());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no county
            OnModalWindow<Tcounty_frm> county([&](Tcounty_frm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("COUNTY_ID"), 2));
                qiro::test::pressKey(c->tv, Qt::Key_Return);
            });
            d->sme_countyButtonClick();
            EXPECT_TRUE(county.answered());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // 9021 Győr exists
            refusals = dialogs.texts;
            // The postcode alone changes; settlement and county stay chosen from before, so what
            // was refused is the combination and not either of them.
            typeInto(d, "e_zip_code", QStringLiteral("9024"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ZIP_CODE")).toString(), QStringLiteral("9024"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DOMICILIATION")).toString(), QStringLiteral("Győr"));
    });
    // A postcode without a settlement must still be listed, with an empty cell, rather than drop
    // out of the register.
    EXPECT_TRUE(missingSettlement.contains(QString())) << missingSettlement.join(u'|').toStdString();
    EXPECT_EQ(refusals, (QStringList{"Domiciliation required !", "County required !", "Duplicated postcode !"}));
    // The number is stored in both postcode and zip_code, followed by the ids of the settlement,
    // the county and the country.
    EXPECT_EQ(stored(QStringLiteral("select postcode || '/' || domiciliation_id || '/' || county_id || '/' || "
                                    "country_code_id from postcode where zip_code = '9024'")),
              QStringLiteral("9024/2/2/1"));
}
