/*
 * Keeps the catalogue buttons and the parts list controls in step with the XENTRY box and the
 * voucher's list.
 */
#include "parts/common/cataloguecontrols.h"

#include "base/langtext.h"
#include "workshop/partscatalogue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <initializer_list>

void TCatalogueControls::ShowList(const TPartsCatalogueLink &link, int tempHeadId) const
{
    const bool list = !link.partsListId.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{idLabel, idEdit, editList, deleteList})
        w->setVisible(list);
    idEdit->setText(list ? QString::number(tempHeadId) : QString());
    // Without XENTRY both buttons keep the state XentryToggled gave them.
    if (useXentry->isChecked()) {
        start->setEnabled(!list);
        import->setEnabled(list);
    }
}

void TCatalogueControls::XentryToggled() const
{
    const bool xentry = useXentry->isChecked();
    start->setText(xentry ? GetLangText(1012098, QStringLiteral("XENTRY-be küldés"))
                          : GetLangText(1012097, QStringLiteral("EPC hívás")));
    // Enabled here even when a list is held; a ShowList call afterwards disables it again.
    start->setEnabled(true);
    import->setEnabled(!xentry);
}
