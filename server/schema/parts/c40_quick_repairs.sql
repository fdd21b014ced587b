-- Quick repairs recorded at the parts counter: the vehicle, the payer, a one-line job and
-- its estimated price, and the foreman, bound to the counter voucher's temporary head that
-- then sells the parts.
CREATE TABLE quick_workform_temp (
    temp_head_id       INTEGER PRIMARY KEY,
    lic_plate_num      VARCHAR2(10) NOT NULL,
    car_id             INTEGER,
    customer           INTEGER NOT NULL,
    km_no              INTEGER,
    job_description    VARCHAR2(120) NOT NULL,
    est_price          NUMBER(16,2),
    car_valid          DATE,
    advisor            INTEGER,
    buyer_order_head   INTEGER,
    site_id            INTEGER
);
