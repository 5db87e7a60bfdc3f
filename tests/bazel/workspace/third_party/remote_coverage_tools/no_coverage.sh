#!/bin/sh
# Coverage is not measured in this workspace.
exit 0
