// A static program that returns at once: started by BM_StaticProcessStartFloor to show what
// starting any program linked like jellomere-cli costs on this machine before it does any work.
int main() {
    return 0;
}
