-- Account numbers of the query window nest by their leading digits: the first two levels
-- list the distinct one- and two-digit prefixes, the third the whole numbers.
ALTER TABLE dimenzio_leiro ADD COLUMN separator_no5 INTEGER;
UPDATE dimenzio_leiro SET separator_no1 = -1, separator_no5 = 2 WHERE dim_id IN (34721, 34731);
