#pragma once
// What the make of the session and the installation's settings decide about a supplier
// order's ordering channel: which export buttons show, the make's caption and where an
// export goes.

#include <QString>

// Which make channel the export button of the order stands for.
enum class TSupplierOrderChannel
{
    None,
    Suzuki,
    Kawasaki,
    CzHyundai,
    Portal,
    Rapid,
    Volvo,
    Nissan,
    Peugeot,
    Citroen,
    Sap
};

// What the order's make and settings decide about its export buttons.
struct TSupplierOrderExportRules
{
    QString brand;      // the session brand's name in capitals
    QString locality;   // locality_version
    QString systemType; // SYSTEM_TYPE as text (the make's installation, "KAWASAKI")
    int systemTypeNumber = 0; // SYSTEM_TYPE as a number (the installation kind, 4)
    bool mainDealerCode = false, anyOrderToBcm = false, qiroConnect = false;
    int orderState = 0, orderType = 0;
    QString casco;
};
bool SupplierOrderExportVisible(const TSupplierOrderExportRules &r);
bool SupplierOrderSapVisible(const TSupplierOrderExportRules &r);
// The make's order text on the export button (empty: "Export to RAPID").
QString SupplierOrderExportCaption(const QString &brand);
// The channel an export goes to, first match winning.
TSupplierOrderChannel SupplierOrderChannel(const TSupplierOrderExportRules &r);

// Whether a file name built from order or site data may be written as it stands: not
// empty, and no path separator, "..", control character or character invalid in a name.
bool IsSafeOrderFileName(const QString &name);
