-- Marketing actions keep the synchronisable mark ("y") every write of the register sets.
ALTER TABLE action ADD COLUMN syncronisable VARCHAR2(1);
