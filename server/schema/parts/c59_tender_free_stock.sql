-- A tender line keeps the free stock of its part as it was when the tender was written,
-- which the tender shows again when it is opened.
ALTER TABLE tender_item ADD COLUMN freestore NUMBER(14,4);
