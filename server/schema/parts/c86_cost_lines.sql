-- Cost lines of supplier invoices: the shares of a cost allocated over article lines
-- (terms_temp, against the cost's stored invoice item or its temporary line; the target
-- a received store movement or a line of a voucher still being recorded), a line's
-- division over cost centres, sites, brands, projects and order numbers (with named
-- templates), and a vehicle credit's division over vehicle claims.

ALTER TABLE terms_temp ADD COLUMN tmp_id INTEGER;
ALTER TABLE terms_temp ADD COLUMN value NUMBER(16,4);

CREATE TABLE receitem_divide_temp (
    divide_temp_id INTEGER PRIMARY KEY,
    temp_id        INTEGER,
    template_name  VARCHAR2(60),
    project_guid   VARCHAR2(40),
    order_no       VARCHAR2(40),
    costcover_id   INTEGER,
    site_id        INTEGER,
    brand_id       INTEGER,
    value          NUMBER(16,4)
);
CREATE INDEX receitem_divide_temp_item ON receitem_divide_temp (temp_id);

CREATE TABLE vhc_claim_divide_temp (
    invitem_id        INTEGER,
    move_temp_item_id INTEGER,
    claim_id          INTEGER NOT NULL,
    netto_price       NUMBER(16,4),
    netto_price_cur   NUMBER(16,4),
    currency_id       INTEGER,
    currency_rate     NUMBER(12,4)
);
CREATE INDEX vhc_claim_divide_temp_item ON vhc_claim_divide_temp (move_temp_item_id);

-- A cost centre belongs to a site; choosing it on a line proposes that site.
ALTER TABLE costcover ADD COLUMN site_id INTEGER;
UPDATE costcover SET site_id = 1;

-- The demo's cost titles of incoming invoices: freight spread over the parts it brought,
-- and a manufacturer's credit divided over new vehicles' claims.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, costcover_id, termtype)
VALUES (12861, 1, 'FUVAR', '202', 1, 'Szállítási költség', 1, 3, 'y');
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, costcover_id, ncarclaimdivide)
VALUES (12862, 1, 'GYJOVA', '203', 1, 'Gyári jóváírás új autóra', 1, 1, 'y');
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, costcover_id)
VALUES (12863, 1, 'SZOLG', '204', 1, 'Igénybe vett szolgáltatás', 1, 2);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes WHERE book_id BETWEEN 12861 AND 12863;

-- The right to divide a line over vehicle claims, given to the administrator.
INSERT INTO zsm_function (function_code, description)
SELECT 'ncar_func_claim_divide', 'Jármű igény / költség felosztás'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ncar_func_claim_divide');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, 'ncar_func_claim_divide'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_user_right WHERE user_id = 1 AND function_code = 'ncar_func_claim_divide');
