-- What the BYD interface of the stand-in received of the repair orders: the whole order or
-- one job, sent or withdrawn, from which site.
CREATE TABLE byd_repair_order_sync (
    sync_id   INTEGER PRIMARY KEY,
    wkf_id    INTEGER NOT NULL,
    job_id    INTEGER,
    site_id   INTEGER,
    deleted   VARCHAR2(1),
    sent_date DATE
);

-- The vehicles the maker's system knows by their VIN, as its vehicle enquiry answers.
CREATE TABLE byd_vehicle (
    vin             VARCHAR2(17) PRIMARY KEY,
    license_no      VARCHAR2(20),
    color_name      VARCHAR2(40),
    engine_no       VARCHAR2(40),
    model_code      VARCHAR2(40),
    series_code     VARCHAR2(40),
    power_mode_code VARCHAR2(20),
    power_mode      VARCHAR2(40),
    product_date    VARCHAR2(30),
    delivery_date   VARCHAR2(30),
    brand_name      VARCHAR2(40)
);
INSERT INTO byd_vehicle VALUES ('LGXCE4CB0P0012345', 'AIKA-123', 'Szürke', 'TZ200XSQ-0012345', 'ATTO 3', 'SC2E',
                                'BEV', 'Elektromos', '2023-05-12 00:00:00', '2023-08-01 10:00:00', 'BYD');
