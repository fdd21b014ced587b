-- Credit lines of returned parts on sales invoices: the stock a line returns to has a
-- store type (1 and 4 are stocks of the site, 3 a consignment at a customer), a store
-- row knows the locator the part lies on (store_location), and the buyer's confirmation letter of a
-- credit note has its text ("%s" the date, "%n" the amount).
-- A stock without a store type is a stock of the site (1).
ALTER TABLE stock ADD COLUMN storetype_id INTEGER;
-- The locator of a store row is kept beside it (rows of store are written without a
-- column list elsewhere).
CREATE TABLE store_location (
    store_id INTEGER PRIMARY KEY REFERENCES store (store_id),
    location VARCHAR2(20) NOT NULL
);
INSERT INTO store_location VALUES (1, 'A-01-01');
INSERT INTO store_location VALUES (2, 'A-01-01');
INSERT INTO store_location VALUES (3, 'B-02-04');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (72001, 100, 'storno_mail', 'S', NULL, NULL,
     'Alulírott igazolom, hogy a %n összegű jóváíró számlát %s napon átvettem.',
     'Jóváírás megérkezését megerősítő levél szövege');

-- The demo administrator issues, cancels and corrects every kind of outgoing invoice.
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 1, 'INV_TYPE', inv_type_id, 'y' FROM inv_type
 WHERE NOT EXISTS (SELECT 1 FROM zsm_record_right r WHERE r.user_id = 1 AND r.table_id = 'INV_TYPE'
                   AND r.record_id = inv_type.inv_type_id);
