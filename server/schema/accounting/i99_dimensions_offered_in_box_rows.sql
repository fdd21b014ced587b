-- Which active ledger dimensions the BOX data editor offers as filters of a row: those whose
-- mark starts with 'Y' (every dimension so far).
ALTER TABLE dimenzio_leiro ADD COLUMN stat_str VARCHAR2(10) DEFAULT 'Y';
UPDATE dimenzio_leiro SET stat_str = 'Y' WHERE stat_str IS NULL;
