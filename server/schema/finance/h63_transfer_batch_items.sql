-- The transfer batches as the batch editor writes them: the head keeps the account number and
-- export format it was made for, each transfer its second comment, the day it was ordered
-- and the customer-account item it pays (several through the link table).
ALTER TABLE ebank_head ADD COLUMN bank_number VARCHAR2(40);
ALTER TABLE ebank_head ADD COLUMN format_id INTEGER;
ALTER TABLE ebank_item_out ADD COLUMN memo2 VARCHAR2(140);
ALTER TABLE ebank_item_out ADD COLUMN bank_date DATE;
ALTER TABLE ebank_item_out ADD COLUMN foly_id INTEGER;
CREATE TABLE ebank_item_out_accounts (
    item_id    INTEGER NOT NULL REFERENCES ebank_item_out (item_id) ON DELETE CASCADE,
    account_id INTEGER NOT NULL
);
UPDATE ebank_head SET bank_number = (SELECT bank_teljes_szam FROM bank_rogz r WHERE r.bank_id = ebank_head.bank_id),
                      format_id = (SELECT eb_exp_format_id FROM bank_rogz r WHERE r.bank_id = ebank_head.bank_id);
