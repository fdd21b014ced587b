-- The manufacturers' services of the repair order on the reference server: the online
-- warranty system's answers to the order's claims (the site's next status reply, the
-- status rows read), the Ford xFI queue, and what an e-catalogue shopping list knows of
-- the vehicle and the visit.
CREATE TABLE ows_claim_status_reply (
    site_id INTEGER PRIMARY KEY,
    reply   VARCHAR2(4000)
);
CREATE TABLE wkf_ows_status (
    ows_status_id         INTEGER PRIMARY KEY,
    wkf_id                INTEGER NOT NULL,
    status_date           DATE,
    item_no               INTEGER,
    job_name              VARCHAR2(200),
    state                 VARCHAR2(40),
    remark                VARCHAR2(2000),
    response_xml_filename VARCHAR2(200)
);
CREATE TABLE ford_xfi_queue (
    queue_id  INTEGER PRIMARY KEY,
    wkf_id    INTEGER NOT NULL,
    kind      VARCHAR2(10),
    dsr_flag  VARCHAR2(1),
    user_id   INTEGER,
    queued_at DATE
);
ALTER TABLE ecat_shoppinglist_head ADD COLUMN cartype_id INTEGER;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN mileage NUMBER(12);
ALTER TABLE ecat_shoppinglist_head ADD COLUMN first_regist_date DATE;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN emission_valid_to DATE;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN legal_review_valid_to DATE;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN fuel_level_str VARCHAR2(20);
ALTER TABLE ecat_shoppinglist_head ADD COLUMN promised_delivery DATE;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN key_code VARCHAR2(30);
ALTER TABLE ecat_shoppinglist_head ADD COLUMN radio_code VARCHAR2(30);
ALTER TABLE ecat_shoppinglist_head ADD COLUMN cus_memo VARCHAR2(2000);
