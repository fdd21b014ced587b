-- The documents behind the lines of the vehicle statistics: one row per vehicle, invoice,
-- bank item or internal voucher, filed under its query family and the block of the query
-- that lists it; the new-vehicle sales rows carry the buyer and vehicle marks the lines
-- filter on. The demo: December 2026 sales, costs and stock of the Győr showroom.

CREATE TABLE vhc_bmi_detail_row (
    id                      INTEGER PRIMARY KEY,
    family                  VARCHAR2(20) NOT NULL,
    block                   INTEGER NOT NULL DEFAULT 0,
    own_order_number        VARCHAR2(40),
    perform_date            DATE,
    cus_name                VARCHAR2(100),
    netto                   NUMBER,
    netto_full              NUMBER,
    elabe                   NUMBER,
    margin                  NUMBER,
    margin_1                NUMBER,
    tamogatas               NUMBER,
    filing_prefix           VARCHAR2(40),
    bmi_model_category      INTEGER,
    bmi_model_category_desc VARCHAR2(100),
    model_desc              VARCHAR2(100),
    reseller                INTEGER NOT NULL DEFAULT 0,
    employee                INTEGER NOT NULL DEFAULT 0,
    fajta                   INTEGER NOT NULL DEFAULT 0,
    brand_id                INTEGER,
    fleet                   VARCHAR2(40),
    inv_id                  INTEGER,
    guid                    VARCHAR2(40),
    tipus                   VARCHAR2(1),
    detailed                INTEGER NOT NULL DEFAULT 0
);
INSERT INTO vhc_bmi_detail_row (id, family, own_order_number, perform_date, cus_name, netto, netto_full, elabe,
    tamogatas, filing_prefix, bmi_model_category, bmi_model_category_desc, model_desc, reseller, employee, fajta,
    brand_id, fleet, inv_id) VALUES
    (38501, 'new_sales', 'UGK-2026/0112', '2026-12-03', 'Horváth Gábor', 5200000, 5350000, 4700000, 120000,
     'GVSZ-2026/000081', 4, 'Focus', 'Focus 1.0 EcoBoost Titanium', 0, 0, 0, 1, NULL, 1),
    (38502, 'new_sales', 'UGK-2026/0115', '2026-12-10', 'Tóth Anna', 4100000, 4180000, 3800000, 0,
     'GVSZ-2026/000084', 2, 'Fiesta', 'Fiesta 1.1 Trend', 0, 1, 0, 1, NULL, 2),
    (38503, 'new_sales', 'UGK-2026/0118', '2026-12-14', 'Rába Logisztika Kft.', 9800000, 9950000, 9100000,
     250000, 'GVSZ-2026/000090', 18, 'Transit', 'Transit 2.0 TDCi L3H2', 0, 0, 1, 1, 'Rába flotta', 3);
INSERT INTO vhc_bmi_detail_row (id, family, block, own_order_number, perform_date, cus_name, netto, elabe, margin,
    filing_prefix, inv_id, guid, tipus, detailed) VALUES
    (38511, 'other_income', 1, NULL, '2026-12-05', 'Horváth Gábor', 180000, 0, 180000, 'KSZ-2026/000312', 4,
     NULL, 'S', 0),
    (38512, 'other_income', 5, NULL, '2026-12-18', 'Győri Lízing Zrt.', 95000, 0, 95000, 'KSZ-2026/000330', 5,
     NULL, 'S', 0),
    (38521, 'used_sales', 1, 'HGK-2026/0041', '2026-12-07', 'Kiss Ferenc', 3250000, 2900000, 350000,
     'HSZ-2026/000041', 6, NULL, 'S', 0),
    (38522, 'used_sales', 8, '0', '2026-12-12', 'Szabó és Társa Bt.', 42000, 0, 42000, 'BNK-2026/0190', 0,
     'B38522', 'B', 0),
    (38531, 'new_costs', 6, NULL, '2026-12-09', 'Kisalföld Média Kft.', 150000, 0, 0, 'SZB-2026/000071', 7,
     NULL, 'S', 0),
    (38541, 'used_costs', 1, NULL, '2026-12-15', 'Molnár Péter', 60000, 0, 0, 'SZB-2026/000075', 8, NULL, 'S', 0),
    (38551, 'stock', 1, 'UGK-2026/0121', '2026-11-20', NULL, 0, 5600000, 0, NULL, 0, NULL, 's', 0),
    (38552, 'stock', 1, 'UGK-2026/0121', '2026-11-20', NULL, 0, 5600000, 0, 'BSZ-2026/000402', 9, NULL, 's', 1),
    (38553, 'stock', 4, 'HGK-2026/0044', '2026-12-08', NULL, 0, 2400000, 0, NULL, 0, NULL, 's', 0);
INSERT INTO vhc_bmi_detail_row (id, family, own_order_number, perform_date, cus_name, filing_prefix, inv_id, margin,
    margin_1) VALUES
    (38561, 'margin', 'UGK-2026/0112', '2026-12-04', 'Horváth Gábor', 'BEL-2026/000055', 1, 24000, 40);
