-- The vehicle stock vouchers that the stock-in, stock-out and on-stock reports read (in 'I',
-- out 'O', each with its vehicle's order number), and the parts store's month closings by
-- article group that the month-close report reads. Demo rows of the autumn of 2026.

CREATE TABLE vhc_stock_report_voucher (
    vou_id            INTEGER PRIMARY KEY,
    direction         VARCHAR2(1) NOT NULL,
    vou_date          DATE NOT NULL,
    vou_number        VARCHAR2(30) NOT NULL,
    own_order_number  VARCHAR2(30) NOT NULL,
    vin_number        VARCHAR2(20),
    lic_plate_num     VARCHAR2(20),
    invoice           VARCHAR2(30),
    cartype_desc      VARCHAR2(120),
    netto             NUMBER(16,2),
    invoicing_memo    VARCHAR2(400),
    brand_id          INTEGER
);
INSERT INTO vhc_stock_report_voucher VALUES
    (37301, 'I', '2026-10-05 00:00:00', 'GKB-2026/000311', 'GK-2026/000311', 'WVWZZZ1KZAW000311', NULL, 'SZSZ-2026/4411',
     'Volkswagen Golf 1.5 TSI Life', 7450000, NULL, 1),
    (37302, 'I', '2026-10-19 00:00:00', 'GKB-2026/000312', 'GK-2026/000312', 'WVWZZZ3CZME000312', NULL, 'SZSZ-2026/4468',
     'Volkswagen Passat Variant 2.0 TDI', 12900000, 'Bemutató autó, fél évig', 1),
    (37303, 'I', '2026-11-03 00:00:00', 'GKB-2026/000313', 'GK-2026/000313', 'TMBJJ7NE0L0000313', NULL, 'SZSZ-2026/4502',
     'Škoda Octavia Combi 1.0 TSI', 8150000, NULL, 1),
    (37304, 'I', '2026-11-10 00:00:00', 'GKB-2026/000314', 'GK-2026/000312', 'WVWZZZ3CZME000312', NULL, 'SZSZ-2026/4533',
     'Vonóhorog utólagos beszerelés', 285000, NULL, 1),
    (37305, 'O', '2026-11-24 00:00:00', 'GKK-2026/000201', 'GK-2026/000311', 'WVWZZZ1KZAW000311', 'AEX-311',
     'GKSZ-2026/000201', 'Volkswagen Golf 1.5 TSI Life', 7450000, 'Átadva Kovács Péter részére', 1);

CREATE TABLE store_close_month_group (
    close_date             DATE NOT NULL,
    art_group_name         VARCHAR2(60) NOT NULL,
    state_before           NUMBER(16,2),
    income_supplier        NUMBER(16,2),
    income_supplier_storno NUMBER(16,2),
    income_others          NUMBER(16,2),
    other_out              NUMBER(16,2),
    invetory_moves         NUMBER(16,2),
    sell_conter            NUMBER(16,2),
    sell_conter_storno     NUMBER(16,2),
    sell_service           NUMBER(16,2),
    sell_service_storno    NUMBER(16,2),
    intvo_sell             NUMBER(16,2),
    price_diff             NUMBER(16,2),
    state_after_counted    NUMBER(16,2),
    state_after            NUMBER(16,2),
    sum_in                 NUMBER(16,2),
    sum_out                NUMBER(16,2),
    sum_all                NUMBER(16,2),
    PRIMARY KEY (close_date, art_group_name)
);
INSERT INTO store_close_month_group VALUES
    ('2026-11-30 00:00:00', 'Fékrendszer', 1850000, 640000, -25000, 12000, -8000, 0, -310000, 4000, -520000, 6000,
     -45000, 0, 1604000, 1604000, 627000, -873000, -246000),
    ('2026-11-30 00:00:00', 'Karbantartási anyag', 920000, 410000, 0, 0, -3500, -1200, -260000, 0, -380000, 2500,
     -30000, 1500, 659300, 659300, 410000, -672200, -262200),
    ('2026-11-30 00:00:00', 'Karosszéria elem', 2400000, 380000, -60000, 0, 0, 0, -90000, 0, -420000, 0, 0, 0,
     2210000, 2210000, 320000, -510000, -190000);
