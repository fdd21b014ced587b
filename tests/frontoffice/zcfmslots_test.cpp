// The planner's slot rules without a window: what Save sends for a slot, which capacity
// entries are refused, which booking lacks capacity, and the colour a slot takes.
#include "frontoffice/core/zcfmslots.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

namespace {

// A slot as read: every compared column equal to its copy.
QVariantMap readSlot()
{
    // Values are strings, as the checks below convert them. A WKS_ column holds the hours booked
    // for the capacity type whose id follows the underscore, so WKS_3 is 1.5 hours of type 3.
    // CUS_ID is a null value.
    QVariantMap slot{{"QUEUE_ID", "501"},          {"TERMINAL_ID", "7"},      {"CUS_LINK_ID", "11"},
                     {"TEMP_LIC_PLATE_NUM", "ABC-123"}, {"TEMP_CUS_NAME", "Kiss Anna"}, {"ZIZ", "n"},
                     {"EMAIL", "n"},               {"QUEUE_COLOR", "0"},      {"CUS_ID", QVariant()},
                     {"WKS_3", "1.5"},             {"WKS_4", "0"}};
    // Columns missing from the map above get a null copy of a null value, so they compare as
    // unchanged too.
    for (const QString &c : SlotUpdateColumns())
        slot.insert(c + "_OLD", slot.value(c));
    // The copies of the capacity columns are set for types 3 and 4, the same ids the tests pass to
    // SlotSavePlan. A test makes an edit by changing a column and leaving its _OLD copy alone.
    slot.insert("WKS_3_OLD", "1.5");
    slot.insert("WKS_4_OLD", "0");
    return slot;
}

QVariant param(const TSlotCall &call, const char *name)
{
    for (const auto &p : call.params)
        if (p.first == QLatin1String(name))
            return p.second;
    // The marker text is not null, so a parameter that was never sent fails an isNull() check
    // instead of passing as a null one. Read as a number it gives 0, which no caller expects.
    return QStringLiteral("<missing>");
}

} // namespace

TEST(ZcfmSlotSave, OnlyChangedCellsAndSlotsAreSentWithNullsForZeroAndNo)
{
    // The second member is the logged-in user's id. The first decides whether a RECORD_MODIFY_USR
    // found in the slot replaces it.
    const TSlotSaveOptions plain{false, 42};
    EXPECT_TRUE(SlotSavePlan(readSlot(), {3, 4}, plain).isEmpty()) << "nothing changed, nothing sent";

    QVariantMap capacityOnly = readSlot();
    // Only type 4 differs, 1 against the stored 0. Type 3 stays at 1.5 and no slot column changed,
    // so one capacity call goes out and no slot update.
    capacityOnly["WKS_4"] = "1";
    const QList<TSlotCall> one = SlotSavePlan(capacityOnly, {3, 4}, plain);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].procedure, "WRITE_ZCFM_QUEUE_PREDCAP");
    EXPECT_EQ(param(one[0], "pCAPACITY_TYPE_ID").toInt(), 4);
    EXPECT_DOUBLE_EQ(param(one[0], "pHOURS").toDouble(), 1.0);

    QVariantMap edited = readSlot();
    edited["TEMP_CUS_NAME"] = "Nagy Béla";
    edited["ZIZ"] = "y";
    // This hand-set user must be ignored under the plain options, which send 42, and used under
    // {true, 42}, which send 9.
    edited["RECORD_MODIFY_USR"] = "9";
    const QList<TSlotCall> update = SlotSavePlan(edited, {3, 4}, plain);
    ASSERT_EQ(update.size(), 1);
    EXPECT_EQ(update[0].procedure, "ZCFM_UPDATE_QUEUE");
    EXPECT_EQ(param(update[0], "pQUEUE_ID").toInt(), 501);
    EXPECT_EQ(param(update[0], "pTEMP_CUS_NAME").toString(), "Nagy Béla");
    EXPECT_EQ(param(update[0], "pZIZ").toString(), "y");
    EXPECT_TRUE(param(update[0], "pEMAIL").isNull()) << "'n' goes as null";
    EXPECT_TRUE(param(update[0], "pQUEUE_COLOR").isNull()) << "a zero integer goes as null";
    EXPECT_TRUE(param(update[0], "pCUS_ID").isNull());
    // The terminal was not edited: once any column differs, the update carries the unchanged ones
    // as well.
    EXPECT_EQ(param(update[0], "pTERMINAL_ID").toInt(), 7);
    EXPECT_EQ(param(update[0], "pRECORD_MODIFY_USR").toInt(), 42) << "the logged-in user unless set by hand";
    EXPECT_TRUE(param(update[0], "pRECORD_DELETED").isNull());
    // The option changes the value of the user parameter, never the number of parameters.
    EXPECT_EQ(SlotSavePlan(edited, {3, 4}, {true, 42})[0].params.size(), update[0].params.size());
    EXPECT_EQ(param(SlotSavePlan(edited, {3, 4}, {true, 42})[0], "pRECORD_MODIFY_USR").toInt(), 9);

    // An empty slot deleted changes no column, yet the mark reaches the server.
    QVariantMap empty{{"QUEUE_ID", "502"}, {"RECORD_DELETED", "y"}};
    // The slot has no _OLD copies and the list of capacity types is empty, so the deletion mark
    // alone has to produce the call.
    const QList<TSlotCall> deleted = SlotSavePlan(empty, {}, plain);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(param(deleted[0], "pRECORD_DELETED").toString(), "y");
}

TEST(ZcfmSlotSave, ACapacityEntryIsRefusedOnlyWhenItTakesMoreThanIsFree)
{
    const struct
    {
        // What counts is the growth, now minus stored, against what is free. From 1 to 2.5 takes
        // 1.5 of 1.5 and passes, while 2.6 takes 1.6 and is refused. From 3 to 2 passes even with
        // -5 free, because nothing more is taken.
        double now, stored, free;
        bool negative, refused;
    } cases[] = {
        {1, 0, 0, false, true},     // ticking a count type with nothing free
        {1, 0, 0, true, false},     // the right lets it go below zero
        {0, 1, 0, false, false},    // unticking is never refused
        {2, 3, -5, false, false},   // lowering hours neither
        {2.5, 1, 1.5, false, false}, // exactly what is free
        {2.6, 1, 1.5, false, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapacityEntryRefused(c.now, c.stored, c.free, c.negative), c.refused)
            << c.now << " " << c.stored << " " << c.free;
}

TEST(ZcfmSlotSave, TheFirstBookingWithoutCapacityNamesItsMandatoryTypesLeftAtZero)
{
    // Each type has its id, which selects the WKS_ column, its name and whether it is mandatory.
    const QList<TCapacityColumn> types{{3, "Szerelő", true}, {4, "Gumis", true}, {5, "Mosó", false}};
    QString names;
    // Row 0 has only an empty name and so is no booking. Row 1 has a plate and one hour of type 3,
    // which is enough although type 4 is absent. Row 2 is a booking by its memo alone and has zero
    // everywhere, so index 2 is returned.
    const QList<QVariantMap> rows{{{"TEMP_CUS_NAME", ""}, {"WKS_3", "0"}},
                                  {{"TEMP_LIC_PLATE_NUM", "X-1"}, {"WKS_3", "1"}},
                                  {{"OTHER_MEMO", "csere"}, {"WKS_3", "0"}, {"WKS_4", "0"}, {"WKS_5", "0"}}};
    EXPECT_EQ(FirstSlotWithoutCapacity(rows, types, "vagy", names), 2);
    // Type 5 is at zero as well but is not mandatory, so it is not named.
    EXPECT_EQ(names, "Szerelő vagy Gumis");
    EXPECT_EQ(FirstSlotWithoutCapacity(rows.mid(0, 2), types, "vagy", names), -1);
    EXPECT_EQ(FirstSlotWithoutCapacity(rows, {}, "vagy", names), -1) << "no capacity types, no check";
    // A phone number alone makes a booking. Its only type is optional, so the row is reported
    // while the list of names is empty: callers must judge by the index, not by the text.
    EXPECT_EQ(FirstSlotWithoutCapacity({{{"TEMP_CUS_TEL", "+36"}, {"WKS_5", "0"}}}, {{5, "Mosó", false}}, "or", names), 0);
    EXPECT_TRUE(names.isEmpty()) << "the list may be empty";
}

TEST(ZcfmSlotSave, SlotColoursFollowArrivalRepairOrderStatusAndOwnColour)
{
    // With all settings at zero the built-in colours apply, 67 for a booking and 31 for an
    // arrival.
    const TSlotColours none = SlotColoursOf(0, 0, 0, 0, 0);
    EXPECT_EQ(none.defaultColour, 67);
    EXPECT_EQ(none.arrived, 31);
    EXPECT_EQ(SlotColoursOf(500, 0, 0, 0, 0).defaultColour, 67) << "the web-work colour decides";
    // The first argument replaces the built-in 67 only when the second is not zero as well.
    EXPECT_EQ(SlotColoursOf(500, 9, 0, 0, 0).defaultColour, 500);
    // Five different values, so that a colour taken from the wrong setting shows up in the cases.
    const TSlotColours c{100, 200, 300, 400, 500};
    const QVariantMap booked{{"TEMP_CUS_NAME", "Kiss"}, {"CUSTOMER_MEMO", "olaj"}, {"TEMP_CUS_TEL", "+36"}};
    // Works on a copy, so an extra column of one case does not leak into the next.
    const auto with = [&booked](std::initializer_list<std::pair<const char *, QVariant>> extra) {
        QVariantMap m = booked;
        for (const auto &[k, v] : extra)
            m.insert(QLatin1String(k), v);
        return m;
    };
    const struct
    {
        QVariantMap slot;
        int system;
        TSlotPaint::Kind kind;
        int colour;
    } cases[] = {
        {{}, 0, TSlotPaint::GridDefault, 0},
        {with({{"ARRIVAL", "08:10"}}), 0, TSlotPaint::Colour, 200},
        {booked, 0, TSlotPaint::Colour, 100},
        {with({{"QUEUE_COLOR", "777"}}), 0, TSlotPaint::Colour, 777},
        {with({{"WKSTAT_ID", "2"}}), 0, TSlotPaint::Colour, 300},
        {with({{"WKSTAT_ID", "9"}}), 0, TSlotPaint::Colour, 400},
        {with({{"WKSTAT_ID", "12"}}), 0, TSlotPaint::Colour, 500},
        {{{"TEMP_LIC_PLATE_NUM", "X-1"}}, 0, TSlotPaint::Style43, 0},
        {booked, 4, TSlotPaint::Style43, 0}, // model and e-mail missing on such a system
    };
    for (const auto &k : cases) {
        const TSlotPaint p = SlotCellPaint(k.slot, c, k.system);
        EXPECT_EQ(p.kind, k.kind) << k.colour;
        // The other kinds carry no colour to compare; their 0 in the table is only a filler.
        if (k.kind == TSlotPaint::Colour) {
            EXPECT_EQ(p.colour, k.colour);
        }
    }
}

// The payer's mail: the literal separators stay, everything between them is encoded, so
// a name with "&", "#" or "%" neither cuts the body nor adds parameters; each address line
// comes once, after its own separator.
TEST(ZcfmSlotSave, ThePayersMailBodyKeepsItsSeparatorsAndEncodesTheTexts)
{
    struct Case
    {
        QString payer, vehicle;
        QStringList payerLines, ownerLines;
        const char *expected;
    } cases[] = {
        {"Kiss Anna", "Focus", {"9021 Győr", "Fő utca 1."}, {"Nagy Olga"},
         "mailto:?&body=Kiss%20Anna%0D%0AFocus%0D%0A%0D%0APayer%0D%0A9021%20Gy%C5%91r%0D%0AF%C5%91%20utca%201."
         "%0D%0AOwner%0D%0ANagy%20Olga"},
        {"A & B #1 100%", "", {}, {}, "mailto:?&body=A%20%26%20B%20%231%20100%25%0D%0A%0D%0A%0D%0APayer%0D%0AOwner"},
    };
    // In the second case the empty vehicle still leaves its line break, so three breaks stand
    // before "Payer". In the first, "ő" becomes %C5%91, its two UTF-8 bytes.
    for (const Case &c : cases)
        EXPECT_EQ(PartnerMailUrl(c.payer, c.vehicle, "Payer", c.payerLines, "Owner", c.ownerLines),
                  QString::fromUtf8(c.expected))
            << c.payer.toStdString();
}

// The colour box's colours: distinct values, each with a text of its own.
TEST(ZcfmSlotSave, TheColourBoxOffersDistinctNamedColours)
{
    QSet<int> values, ids;
    for (const TSlotColourChoice &c : SlotColourChoices()) {
        values << c.colour;
        ids << c.textId;
        EXPECT_GT(c.textId, 0);
        EXPECT_NE(c.name, nullptr);
    }
    // A set drops duplicates, so equal sizes prove that no value or text id occurs twice.
    EXPECT_EQ(values.size(), SlotColourChoices().size());
    EXPECT_EQ(ids.size(), SlotColourChoices().size());
    EXPECT_TRUE(values.contains(0x0000FF)) << "red, blue in the high byte";
}
