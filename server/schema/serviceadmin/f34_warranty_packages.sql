-- Warranty packages: the dealer's warranty vouchers of repair orders (the claim heads
-- with the vehicle data the manufacturer's claim file needs), the damage and tyre data of
-- their jobs, the article, price and customer share of their items, and the packages
-- built from marked vouchers ("send_guar" = 'y'; a voucher in a package gets status 'f').
ALTER TABLE guar_temp ADD COLUMN voucher_date DATE;
ALTER TABLE guar_temp ADD COLUMN send_guar VARCHAR2(1);
ALTER TABLE guar_temp ADD COLUMN servicebook VARCHAR2(1);
ALTER TABLE guar_temp ADD COLUMN first_install_date DATE;
ALTER TABLE guar_temp ADD COLUMN car_arrived DATE;
ALTER TABLE guar_temp ADD COLUMN cus_name VARCHAR2(80);

-- The review code, the spare part's date and mileage and the two tyre DOT codes of a job
-- come with the claim job editor's columns (d64).
ALTER TABLE guar_temp_job ADD COLUMN job_id INTEGER;

-- The customer's share of an item as its invoice item divided to the customer's pay type
-- carries it (1 = all of it).
ALTER TABLE guar_temp_item ADD COLUMN art_id INTEGER;
ALTER TABLE guar_temp_item ADD COLUMN price NUMBER(16,4);
ALTER TABLE guar_temp_item ADD COLUMN netto NUMBER(16,4);
ALTER TABLE guar_temp_item ADD COLUMN order_type VARCHAR2(1);
ALTER TABLE guar_temp_item ADD COLUMN customer_multiplayer NUMBER(8,4);

CREATE TABLE send_guar_head (
    send_guar_head_id INTEGER PRIMARY KEY,
    head_year         INTEGER NOT NULL,
    head_serial       INTEGER NOT NULL,
    mercedes_serial   VARCHAR2(8),
    brand_id          INTEGER,
    site_id           INTEGER,
    cre_date          DATE,
    cre_user          INTEGER,
    send_date         DATE,
    wkf_count         INTEGER,
    job_count         INTEGER,
    value_sum         NUMBER(16,2),
    labour_sum        NUMBER(16,2),
    part_sum          NUMBER(16,2),
    sublets_sum       NUMBER(16,2)
);
CREATE TABLE send_guar_items (
    send_guar_head_id        INTEGER NOT NULL,
    internal_voucher_head_id INTEGER NOT NULL,
    PRIMARY KEY (send_guar_head_id, internal_voucher_head_id)
);

-- The voucher marks are written through the claim heads' name.
CREATE TRIGGER guar_temp_head_send_mark INSTEAD OF UPDATE ON guar_temp_head
BEGIN
    UPDATE guar_temp SET send_guar = NEW.send_guar WHERE voucher_id = OLD.voucher_id;
END;
