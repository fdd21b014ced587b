// The grid's column-header menu in the language the user chose: its sort, group, hide,
// field chooser, alignment, best fit and footer items carry the language file's texts.

#include "controls/zgrid.h"
#include "languagefilescope.h"
#include "rpc/memtable.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace choosertest;

namespace {

// Collects recursively: findChildren also reaches the actions of submenus, so "Alignment" and the
// "Align Left" inside it both end up in one flat list. The order need not be the one on screen, so
// callers test with contains() and not by position.
QStringList MenuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->findChildren<QAction *>())
        if (!a->isSeparator() && !a->text().isEmpty())
            texts << a->text();
    return texts;
}

TEST(GridMenuTexts, TheHeaderMenuSpeaksTheChosenLanguage)
{
    // Declared before the source and the grid, so that it is destroyed after both of them, which
    // refer to it.
    TZMemTable table;
    table.FieldDefs().Add("NAME", ftString, 40);
    table.Open();
    table.AppendRecord({QStringLiteral("Szabó Péter")});
    TZDataSource source;
    source.SetDataSet(&table);
    TZcxGrid grid;
    TZcxGridDBTableView *view = grid.CreateView();
    view->SetDataSource(&source);
    view->OptionsCustomize.ColumnGrouping = true;
    TZcxGridDBColumn *column = view->CreateColumn();
    column->SetFieldName(QStringLiteral("NAME"));
    // Each row pairs a language number with texts that must all occur; further menu items do not
    // fail the test.
    const struct
    {
        int language;
        QStringList shown;
    } cases[] = {
        {0, {"Növekvő rendezés", "Csökkenő rendezés", "Rendezés törlése", "Csoportosítás e mező szerint", "Lábléc",
             "Csoportláblécek", "Oszlop elrejtése", "Mezőválasztó", "Igazítás", "Balra igazítás", "Jobbra igazítás",
             "Középre igazítás", "Optimális szélesség", "Optimális szélesség (minden oszlop)"}},
        {1, {"Sort Ascending", "Sort Descending", "Clear Sorting", "Group By This Field", "Footer", "Group Footers",
             "Remove This Column", "Field Chooser", "Alignment", "Align Left", "Align Right", "Center", "Best Fit",
             "Best Fit (all columns)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Must precede CreateHeaderMenu, as the menu is built anew under each language. Being
        // declared first, it also outlives the menu of its round.
        LanguageFileScope language(c.language);
        // Created with a null parent, so the unique_ptr is the only owner.
        std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(0, nullptr));
        const QStringList texts = MenuTexts(menu.get());
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(u'|').toStdString();
        EXPECT_TRUE(language.messages.isEmpty()) << language.messages.join(u'|').toStdString();
    }
    // Grouped by the column, the item that takes it out of the grouping.
    column->SetGroupIndex(0);
    // The loop's scopes have ended by now, so English has to be set again before the next menu is
    // built.
    LanguageFileScope english(1);
    std::unique_ptr<QMenu> menu(view->CreateHeaderMenu(0, nullptr));
    EXPECT_TRUE(MenuTexts(menu.get()).contains(QStringLiteral("Remove from grouping")));
}

} // namespace
