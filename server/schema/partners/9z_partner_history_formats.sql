-- The shipment-note file formats' names by code, as the partner history and lists look
-- them up (the invoice formats have theirs with the card's formats).
INSERT INTO params_name VALUES ('FILE_FORMAT_HEAD', 1, NULL, 'SZL_XML', 'Szállítólevél XML', NULL);
INSERT INTO params_name VALUES ('FILE_FORMAT_HEAD', 1, NULL, 'SZL_CSV', 'Szállítólevél CSV', NULL);
