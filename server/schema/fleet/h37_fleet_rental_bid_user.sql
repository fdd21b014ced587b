-- Who gave the bid of a rental contract: the contract register lists and searches it.
ALTER TABLE fa_contract ADD COLUMN bid_usr INTEGER;
UPDATE fa_contract SET bid_usr = coalesce(contract_usr, 1) WHERE bid_date IS NOT NULL;
