-- The change log of customer-type links is kept under each link's own id: the links
-- of partners have no worker, and a log under the worker's id would mix the links of
-- every type a worker ever had with those of unrelated partners.
UPDATE tables SET log_key_column = 'custype_link_id' WHERE table_name = 'CUSTYPE_LINK';
