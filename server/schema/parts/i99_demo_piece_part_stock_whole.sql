-- The demo's Budapest store held 6.5 of the front brake disc 1K0615301AA, a part counted by
-- the piece (a half piece came from a seed row of 2.5), so its stock grid showed 4,5 free
-- pieces. The store holds the 6 its receipts brought in (4 and 2).
UPDATE store SET quantyty = 6
WHERE store_id = 1 AND art_id = 1 AND stock_id = 1 AND storetype_id = 1 AND quantyty = 6.5
  AND (SELECT u.code FROM article a JOIN art_unit u ON u.unit_id = a.art_unit_id WHERE a.art_id = 1) = 'DB';
