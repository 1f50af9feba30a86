"""Turns declared pictures, sheets and sounds into the files of the resource tree."""
