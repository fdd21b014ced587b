/*
 * Fills a read-only table from a list of result maps and shows it in a window that blocks the
 * caller until it is closed. The rows are read once before the window opens, so later changes to
 * the results do not appear.
 */
#include "vehiclesales/common/vhcbulkresults.h"

#include "base/langtext.h"
#include "controls/zform.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void ShowVhcBulkResults(QWidget *owner, const QVariantList &results)
{
    TZForm window(owner);
    window.setObjectName(QStringLiteral("frmVhcBulkResults"));
    window.setWindowTitle(GetLangText(0, QStringLiteral("Többes műveletek")));
    window.resize(800, 400);
    auto *layout = new QVBoxLayout(&window);
    auto *table = new QTableWidget(int(results.size()), 5, &window);
    table->setObjectName(QStringLiteral("tvResults"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalHeaderLabels({GetLangText(4000401, QStringLiteral("Sorszám")),
                                      GetLangText(1010975, QStringLiteral("Kezdet")),
                                      GetLangText(1000348, QStringLiteral("Ügyintéző")),
                                      GetLangText(0, QStringLiteral("Többes műveletek")),
                                      GetLangText(1000803, QStringLiteral("Állapot"))});
    // The order must match the header labels above, and column 4, task_status, also carries the
    // tip set below. A key missing from a map gives an empty cell.
    const char *members[] = {"order_number", "date", "user_name", "task_name", "task_status"};
    for (int r = 0; r < results.size(); ++r) {
        const QVariantMap doc = results.at(r).toMap();
        for (int c = 0; c < 5; ++c)
            table->setItem(r, c, new QTableWidgetItem(doc.value(QLatin1String(members[c])).toString()));
        // The inner loop has just put an item in every column of this row, so item(r, 4) is not
        // null here.
        table->item(r, 4)->setToolTip(doc.value(QStringLiteral("task_result")).toString());
    }
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto *close = new QPushButton(GetLangText(-104, QStringLiteral("&Kilép")), &window);
    close->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    layout->addWidget(close);
    window.exec();
}
