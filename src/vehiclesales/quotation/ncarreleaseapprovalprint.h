#pragma once
// The print form of one hand-over approval voucher (see the source for its layout).

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class TZMemTable;
namespace qiro::report {
class TZBandReport;
}

class Tncar_release_approval_print_frm : public QObject
{
    Q_OBJECT
public:
    explicit Tncar_release_approval_print_frm(QObject *owner);
    ~Tncar_release_approval_print_frm() override;

    // Loads the voucher's head and lines and builds the report.
    void LoadReleaseApprovalPrint(int id);

    struct THead
    {
        QString number, day, units;
    };
    struct TLine
    {
        QString pos, model, vin, invoice, date, memo;
    };
    THead head;
    QList<TLine> lines;
    std::unique_ptr<TZMemTable> mem_head, mem_items;
    std::unique_ptr<qiro::report::TZBandReport> qr_voucher;

private:
    void buildReport();
};
