-- The query window and the posting finder look ledger items up by their document number.
CREATE INDEX fkv_forgalom_number ON fkv_forgalom (kont_bizszam);
