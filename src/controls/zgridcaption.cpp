/*
 * Keeps a grid's caption in a label that is a direct child of the grid and is found again by its
 * object name, so no pointer to it is stored here.
 */
#include "controls/zgridcaption.h"

#include "controls/zgrid.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

const QString kCaptionName = QStringLiteral("levelCaption");

} // namespace

QLabel *GridLevelCaptionLabel(const TZcxGrid *grid)
{
    return grid ? grid->findChild<QLabel *>(kCaptionName, Qt::FindDirectChildrenOnly) : nullptr;
}

QString GridLevelCaption(const TZcxGrid *grid)
{
    const QLabel *label = GridLevelCaptionLabel(grid);
    return label ? label->text() : QString();
}

void SetGridLevelCaption(TZcxGrid *grid, const QString &caption)
{
    if (!grid)
        return;
    QLabel *label = GridLevelCaptionLabel(grid);
    if (!label) {
        // Clearing a caption that was never set creates no label.
        if (caption.isEmpty())
            return;
        label = new QLabel(grid);
        label->setObjectName(kCaptionName);
        // Index 0 puts the label above the view.
        if (auto *box = qobject_cast<QBoxLayout *>(grid->layout()))
            box->insertWidget(0, label);
    }
    label->setText(caption);
    label->setVisible(!caption.isEmpty());
}
