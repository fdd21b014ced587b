-- The lines of a received invoice: what the issuer billed, with its own unit text, so that
-- the contract's invoices page shows them like those of an issued invoice.
CREATE TABLE invoice_received_item (
    item_id     INTEGER PRIMARY KEY,
    inv_id      INTEGER NOT NULL,
    item_no     INTEGER,
    description VARCHAR2(200),
    quantity    NUMBER(16,4),
    unit        VARCHAR2(20),
    price       NUMBER(16,4),
    netto       NUMBER(16,4),
    tax_value   NUMBER(16,4),
    discount    NUMBER(6,2)
);

-- The repair of the Kuga's bumper after the closed contract of Szabó Kft., billed by the
-- Debrecen site's body shop to the lend and received here.
INSERT INTO invoice_received (inv_id, inv_type_id, prefix, filing_prefix, cus_id, curr_iso, rate, curr_netto,
                              inv_value, perform_date, create_date, deadline_date, memo1, paytype_id, order_no,
                              export_type, inv_guid)
VALUES (35502, 15, 'DVJ', 'DVJ-2026/000031', 1, 'HUF', 1, 18500, 18500, '2026-11-19 00:00:00',
        '2026-11-20 00:00:00', '2026-11-28 00:00:00', 'BRL-202 lökhárító javítása', 2, NULL, 1,
        '7E1C0A52-0000-4000-8000-000000035502');
INSERT INTO invoice_received_item (item_id, inv_id, item_no, description, quantity, unit, price, netto, tax_value,
                                   discount)
VALUES (35502, 35502, 1, 'Első lökhárító javítása', 1, 'db', 12000, 12000, 3240, 0),
       (35503, 35502, 2, 'Fényezés', 2, 'óra', 3250, 6500, 1755, 0);
INSERT INTO fa_lend_inv (lend_id, inv_guid) VALUES (35501, '7E1C0A52-0000-4000-8000-000000035502');
