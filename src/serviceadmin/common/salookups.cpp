/*
 * Sets up, reads and links the lookup controls of search windows. Checked keys are read only from
 * an open list, so a list is bound with SaBindLookup before SaCheckedIds or SaCheckLinkedStatuses
 * can find anything in it. SaFillBrandBox shows that order: it binds the brands, then checks the
 * session's brand.
 */
#include "serviceadmin/common/salookups.h"

#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "base/langtext.h"
#include "rpc/dataset.h"
#include "serviceadmin/core/wkfsearchcore.h"
#include "shell/basedatasmodul.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <exception>

void SaBindLookup(TZDBLookupControl *control, const std::function<TDataSource *()> &source)
{
    // The source is called inside the try, so a failure while fetching the list is swallowed just
    // like one while opening it.
    try {
        control->SetListSource(source());
        OpenLookupListQuiet(control);
    } catch (const std::exception &) {
        // A list the server does not answer leaves its filter empty.
    }
}

QList<int> SaCheckedIds(TZDBCheckComboBox *list)
{
    QList<int> ids;
    if (!list->ListSource() || !list->ListSource()->DataSet() || !list->ListSource()->DataSet()->Active())
        return ids;
    for (const QString &key : CheckComboSelectedKeys(list))
        ids << key.toInt();
    return ids;
}

void SaCheckLinkedStatuses(TZDBCheckComboBox *list)
{
    // This is a snapshot of the ids checked at the start, and the links of newly added ids are not
    // followed. With 9, 12 and 18 checked, 18 is already there and only 19 is added.
    const QList<int> checked = SaCheckedIds(list);
    QStringList missing;
    for (int id : checked)
        for (int linked : qiro::serviceadmin::LinkedWkfStatuses(id))
            if (!checked.contains(linked))
                missing << QString::number(linked);
    if (!missing.isEmpty())
        CheckComboSelectKeys(list, missing.join(u','), QStringLiteral(","), true);
}

void SaFollowMainWindowBrand(QWidget *brand, QLabel *brandLabel)
{
    TMainForm *main = TMainForm::Instance();
    // isHidden() asks about the box's own state, so a box in a main window that is not on screen
    // still counts as shown. Without a main window both brand widgets are hidden.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    brand->setVisible(brandShown);
    brandLabel->setVisible(brandShown);
    brand->setEnabled(qiro::workshop::WsRight(QStringLiteral("modify_system_brand"), false));
}

void SaFollowMainWindowBoxes(QWidget *site, QLabel *siteLabel, QWidget *brand, QLabel *brandLabel)
{
    TMainForm *main = TMainForm::Instance();
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    site->setVisible(siteShown);
    siteLabel->setVisible(siteShown);
    SaFollowMainWindowBrand(brand, brandLabel);
}

QLabel *SaLabel(QWidget *parent, int textId, const char *text)
{
    // The default text is decoded as UTF-8, so accented literals come out right.
    return new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
}

TZDBLookupComboBox *SaLookupBox(QWidget *parent, const char *name, const char *keyField, const char *listField)
{
    auto *box = new TZDBLookupComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetKeyField(QLatin1String(keyField));
    box->SetListField(QLatin1String(listField));
    return box;
}

TZDBCheckComboBox *SaBrandCheckBox(QWidget *parent, const char *name)
{
    auto *box = new TZDBCheckComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetKeyField(QStringLiteral("BRAND_ID"));
    box->SetListField(QStringLiteral("BRAND"));
    box->SetExclusiveSelect(false);
    return box;
}

void SaFillBrandBox(TZDBCheckComboBox *brands)
{
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(brands, [base] { return base->GetSystemBrandsDS(qiro::workshop::WsSiteId()); });
    // A brand id of 0 or less checks nothing.
    if (qiro::workshop::WsBrandId() > 0)
        CheckComboSelectKeys(brands, QString::number(qiro::workshop::WsBrandId()), QStringLiteral(","), true);
}

// The id pointer is kept in the connection, so the integer must live as long as edit and context
// do.
void SaWireCustomerBox(TZComboEdit *edit, QObject *context, int *id, const std::function<void()> &choose,
                       const std::function<void()> &changed)
{
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, context, choose);
    // textEdited fires for the user's typing but not for setText(), so a chooser that writes the
    // customer's name into the box does not reset the id.
    QObject::connect(edit, &QLineEdit::textEdited, context, [edit, id, choose, changed] {
        *id = 0;
        // The typed text forgets the customer first, so that what the quick search
        // chooses stays.
        changed();
        // The limit is read at each edit, and 0 or less turns the automatic chooser off. With 3,
        // "ab" does nothing, "abc" opens the chooser, and so does each further edit that leaves at
        // least three characters.
        const int autoChars = qiro::workshop::WsInt(QStringLiteral("auto_cussearch_char"));
        if (autoChars > 0 && edit->text().size() >= autoChars)
            choose();
    });
}
