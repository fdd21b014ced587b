-- The makes' calendar day start and end are kept as fractions of a day.
ALTER TABLE ncar_brand DROP COLUMN starttime;
ALTER TABLE ncar_brand DROP COLUMN endtime;
ALTER TABLE ncar_brand ADD COLUMN starttime NUMBER(12,8);
ALTER TABLE ncar_brand ADD COLUMN endtime NUMBER(12,8);
