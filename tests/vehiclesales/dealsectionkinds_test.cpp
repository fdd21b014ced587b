// The deal card's sections by kind: each area registers the kinds it keeps, and the card's
// create and load calls reach the registration of the section's kind only.

#include "vehiclesales/common/vhcsalesservices.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct KindsRegistered
{
    QStringList calls;
    KindsRegistered()
    {
        for (const auto kind : {TVhcDealSectionKind::Complaint, TVhcDealSectionKind::TransportRequest}) {
            const QString name = kind == TVhcDealSectionKind::Complaint ? QStringLiteral("complaint")
                                                                        : QStringLiteral("transport");
            RegisterVhcDealSectionKind(
                kind,
                [this, name](const TVhcDealSectionRequest &request) -> QWidget * {
                    calls << QStringLiteral("create %1").arg(name);
                    auto *frame = new QLabel(request.panel);
                    frame->setObjectName(name);
                    return frame;
                },
                [this, name](QWidget *frame, const TVhcDealSectionLoad &load) {
                    calls << QStringLiteral("load %1 %2 %3")
                                 .arg(name, frame->objectName(), load.ownOrderNumber);
                });
        }
    }
    ~KindsRegistered()
    {
        RegisterVhcDealSectionKind(TVhcDealSectionKind::Complaint, {}, {});
        RegisterVhcDealSectionKind(TVhcDealSectionKind::TransportRequest, {}, {});
    }
};

TEST(DealSectionKinds, CreateAndLoadReachTheSectionsKindOnly)
{
    KindsRegistered kinds;
    QWidget panel;
    TVhcDealSectionRequest request;
    request.panel = &panel;
    TVhcDealSectionLoad load;
    load.ownOrderNumber = QStringLiteral("U-19001");

    request.kind = TVhcDealSectionKind::TransportRequest;
    QWidget *transport = TVehicleSalesServices::CreateVhcDealSection(request);
    request.kind = TVhcDealSectionKind::Complaint;
    QWidget *complaint = TVehicleSalesServices::CreateVhcDealSection(request);
    ASSERT_TRUE(transport && complaint);
    TVehicleSalesServices::LoadVhcDealSection(complaint, TVhcDealSectionKind::Complaint, load);
    TVehicleSalesServices::LoadVhcDealSection(transport, TVhcDealSectionKind::TransportRequest, load);
    EXPECT_EQ(kinds.calls,
              (QStringList{QStringLiteral("create transport"), QStringLiteral("create complaint"),
                           QStringLiteral("load complaint complaint U-19001"),
                           QStringLiteral("load transport transport U-19001")}));

    // A kind nobody registered makes nothing and loads nothing (taken out first: a case run
    // before may have registered the vehicle-sales area's kinds).
    RegisterVhcDealSectionKind(TVhcDealSectionKind::StockFinancing, {}, {});
    kinds.calls.clear();
    request.kind = TVhcDealSectionKind::StockFinancing;
    EXPECT_EQ(TVehicleSalesServices::CreateVhcDealSection(request), nullptr);
    TVehicleSalesServices::LoadVhcDealSection(complaint, TVhcDealSectionKind::StockFinancing, load);
    EXPECT_TRUE(kinds.calls.isEmpty());
}

TEST(DealSectionKinds, AKindTakenOutMakesNothingAgain)
{
    {
        KindsRegistered kinds;
    }
    QWidget panel;
    TVhcDealSectionRequest request;
    request.panel = &panel;
    request.kind = TVhcDealSectionKind::Complaint;
    EXPECT_EQ(TVehicleSalesServices::CreateVhcDealSection(request), nullptr);
}

} // namespace
