-- Credit lines of returned parts on sales invoices: the stock a line returns to has a
-- store type (1 and 4 are stocks of the site, 3 a consignment at a customer), a store
-- row knows the locator the part lies on, and the buyer's confirmation letter of a
-- credit note has its text ("%s" the date, "%n" the amount).
ALTER TABLE stock ADD COLUMN storetype_id INTEGER DEFAULT 1;
UPDATE stock SET storetype_id = 1;
ALTER TABLE store ADD COLUMN location VARCHAR2(20);
UPDATE store SET location = 'A-01-01' WHERE store_id = 1;
UPDATE store SET location = 'B-02-04' WHERE store_id = 3;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (72001, 100, 'storno_mail', 'S', NULL, NULL,
     'Alulírott igazolom, hogy a %n összegű jóváíró számlát %s napon átvettem.',
     'Jóváírás megérkezését megerősítő levél szövege');

-- The demo administrator issues, cancels and corrects every kind of outgoing invoice.
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 1, 'INV_TYPE', inv_type_id, 'y' FROM inv_type
 WHERE NOT EXISTS (SELECT 1 FROM zsm_record_right r WHERE r.user_id = 1 AND r.table_id = 'INV_TYPE'
                   AND r.record_id = inv_type.inv_type_id);
