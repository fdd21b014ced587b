-- Sales invoices as the sales invoice form writes them: the invoice heads grow the
-- columns of an issued invoice, their items live in inv_item, and the prefixes of
-- outgoing invoices say which item types they take.
--
-- The stand-in's invoicing model (invoice_document.write_buyer_invoice): the temporary
-- voucher (move_temp_head and its move_temp_item rows) becomes one invoice in one
-- transaction. The number is the next serial of the prefix and the year of the
-- performance date (serial_number, no gaps, no duplicates: the serial is taken in the
-- same transaction); the filing number is PREFIX-YEAR/SERIAL with six digits. Each
-- line's VAT is its net × rate / 100 rounded to the invoice currency's decimals, half
-- away from zero; the home-currency amounts are the invoice-currency ones × rate,
-- rounded to the home currency's decimals; the head carries the sums of the lines. A
-- pro-forma write ("P") takes no serial and keeps the temporary voucher.

ALTER TABLE invoice ADD COLUMN inv_guid VARCHAR2(40);
ALTER TABLE invoice ADD COLUMN inv_year INTEGER;
ALTER TABLE invoice ADD COLUMN inv_serial INTEGER;
ALTER TABLE invoice ADD COLUMN site_id INTEGER;
ALTER TABLE invoice ADD COLUMN cus_version_id INTEGER;
ALTER TABLE invoice ADD COLUMN vat_date DATE;
ALTER TABLE invoice ADD COLUMN deadline_date DATE;
ALTER TABLE invoice ADD COLUMN record_create_date DATE;
ALTER TABLE invoice ADD COLUMN inv_value NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN tax_value NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN curr_netto NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN curr_vat NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN to_pay NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN paytype_id INTEGER;
ALTER TABLE invoice ADD COLUMN export_type INTEGER;
ALTER TABLE invoice ADD COLUMN stornoflag VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN order_no VARCHAR2(40);
ALTER TABLE invoice ADD COLUMN memo1 VARCHAR2(2000);
ALTER TABLE invoice ADD COLUMN memo2 VARCHAR2(2000);
ALTER TABLE invoice ADD COLUMN delegat VARCHAR2(2000);
ALTER TABLE invoice ADD COLUMN usr_id INTEGER;
ALTER TABLE invoice ADD COLUMN bank_id INTEGER;
ALTER TABLE invoice ADD COLUMN agent_id INTEGER;
ALTER TABLE invoice ADD COLUMN car_id INTEGER;
ALTER TABLE invoice ADD COLUMN discount_s NUMBER(12,4);
ALTER TABLE invoice ADD COLUMN shipment_type_id INTEGER;
ALTER TABLE invoice ADD COLUMN external_invoice_indicator VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN shipment_invoice VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN cash_settlement VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN transmission_state VARCHAR2(20);
UPDATE invoice SET inv_year = CAST(substr(filing_prefix, instr(filing_prefix, '-') + 1, 4) AS INTEGER),
                   inv_serial = CAST(substr(filing_prefix, instr(filing_prefix, '/') + 1) AS INTEGER),
                   site_id = 1, vat_date = perform_date,
                   deadline_date = date(perform_date, '+8 days'), record_create_date = create_date,
                   paytype_id = 2, export_type = 1, usr_id = 2
 WHERE filing_prefix IS NOT NULL;
UPDATE invoice SET curr_netto = (SELECT sum(curr_netto) FROM invoice_item i WHERE i.inv_id = invoice.inv_id),
                   curr_vat = (SELECT sum(curr_vat) FROM invoice_item i WHERE i.inv_id = invoice.inv_id);
UPDATE invoice SET inv_value = round(curr_netto * nvl(rate, 1), 0), tax_value = round(curr_vat * nvl(rate, 1), 0),
                   to_pay = round((curr_netto + curr_vat) * nvl(rate, 1), 0)
 WHERE curr_netto IS NOT NULL;

-- The lines of issued invoices (amounts of the invoice currency in curr_*, of the home
-- currency in price, netto and tax_value).
CREATE TABLE inv_item (
    invitem_id      INTEGER PRIMARY KEY,
    inv_id          INTEGER NOT NULL REFERENCES invoice (inv_id),
    temptype_id     INTEGER NOT NULL,
    item_no         INTEGER,
    art_id          INTEGER,
    art_number      VARCHAR2(40),
    art_name        VARCHAR2(200),
    book_id         INTEGER,
    memo            VARCHAR2(2000),
    quantity        NUMBER(14,4),
    unit_id         INTEGER,
    price           NUMBER(16,4),
    curr_price      NUMBER(16,4),
    netto           NUMBER(16,4),
    tax_value       NUMBER(16,4),
    curr_netto      NUMBER(16,4),
    curr_vat        NUMBER(16,4),
    tax_id          INTEGER,
    tax_rate        NUMBER(8,4),
    discount        NUMBER(8,4),
    discount_id     INTEGER,
    lst_hide        VARCHAR2(1),
    menutype        INTEGER,
    original_id     INTEGER,
    original_inv_id INTEGER,
    ksh_id          INTEGER,
    costcover_id    INTEGER,
    serial_number   VARCHAR2(60),
    agent_id        INTEGER
);
CREATE INDEX inv_item_inv ON inv_item (inv_id);
-- The invoice search counts each invoice's modifications and lists a site's invoices by
-- their performance date.
CREATE INDEX invoice_modified ON invoice (inv_std_id) WHERE inv_std_id IS NOT NULL;
CREATE INDEX invoice_site_day ON invoice (site_id, perform_date);
CREATE INDEX invoice_day ON invoice (perform_date);

-- Invoice e-mail addresses of the demo partners (delivery by e-mail).
ALTER TABLE customer ADD COLUMN inv_email VARCHAR2(100);
UPDATE customer SET inv_email = 'szamla@dunakanyarflotta.hu' WHERE cus_id = 2;
UPDATE customer SET inv_email = 'kovacs.janos@example.hu' WHERE cus_id = 1;
